#pragma once
// InputSource: where raw pointer and key events come from. The desktop window's source turns
// its mouse, touch and keyboard events into these; ScriptedInput makes them from a script or a
// test. The InputService polls every source once per frame, at the start of the Input phase.
//
// Positions are screen pixels with the origin at the bottom-left corner and y up (a window
// backend whose y runs downwards flips it: y = height − 1 − windowY).

#include <string>
#include <vector>

#include "platform/Math.h"

namespace wb {

enum class PointerKind : uint8_t { Mouse, Touch };

struct InputEvent {
  enum class Type : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
  Type type = Type::PointerMove;
  PointerKind kind = PointerKind::Touch;
  int pointer = 0;     // mouse: 0; touch: the finger's id, stable while it is down
  Vector2 position;    // pointer events: screen pixels, bottom-left origin
  std::string key;     // key events: a key name (see Input::IsKeyName)

  static InputEvent Down(Vector2 p, PointerKind k = PointerKind::Touch, int id = 0) { return {Type::PointerDown, k, id, p, {}}; }
  static InputEvent Move(Vector2 p, PointerKind k = PointerKind::Touch, int id = 0) { return {Type::PointerMove, k, id, p, {}}; }
  static InputEvent Up(Vector2 p, PointerKind k = PointerKind::Touch, int id = 0) { return {Type::PointerUp, k, id, p, {}}; }
  static InputEvent KeyDown(std::string name) { return {Type::KeyDown, PointerKind::Mouse, 0, {}, std::move(name)}; }
  static InputEvent KeyUp(std::string name) { return {Type::KeyUp, PointerKind::Mouse, 0, {}, std::move(name)}; }
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends, in the order they happened, the events since the last poll. Called once per frame.
  virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace wb
