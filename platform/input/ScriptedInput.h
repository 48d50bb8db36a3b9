#pragma once
// ScriptedInput: an input source driven by calls instead of a device, for headless runs (the
// --script feed) and tests. Calls queue steps that play out in order at the next polls: plain
// events all at once, a drag one share per frame, holding back what was queued after it. Two
// transitions of the same pointer or key in one frame (a tap's down and up) are spread over two
// frames by the InputService, so a tap reads as down in one frame and up in the next.

#include <deque>
#include <string_view>
#include <vector>

#include "platform/input/InputSource.h"

namespace wb {

class ScriptedInput final : public InputSource {
 public:
  PointerKind kind = PointerKind::Touch;  // what the scripted pointer stands for

  // ---- pointer (screen pixels, bottom-left origin) ----
  void PointerDown(Vector2 screen);
  void PointerMove(Vector2 screen);      // to this point; a hover when the pointer is up
  void PointerMoveBy(Vector2 delta);     // by this much from where the queue leaves it
  void PointerUp();                      // where the pointer is
  void Tap(Vector2 screen);              // down, and up in the next frame
  // Moves by `delta` in equal shares over `frames` frames (at least 1), starting at the next poll.
  void Drag(Vector2 delta, int frames);

  // ---- keys: false (and nothing queued) for a name that is not a key ----
  bool Key(std::string_view name);       // down, and up in the next frame
  bool KeyDown(std::string_view name);
  bool KeyUp(std::string_view name);

  bool idle() const { return steps_.empty(); }  // nothing queued or in progress
  Vector2 position() const { return cursor_; }  // where the queued steps leave the pointer

  void Poll(std::vector<InputEvent>& out) override;

 private:
  struct Step {
    InputEvent event;       // for a plain event
    int frames = 0;         // > 0: a drag of `delta` from `from`
    int done = 0;
    Vector2 from, delta;
  };
  void Queue(InputEvent e) { steps_.push_back({std::move(e), 0, 0, {}, {}}); }

  std::deque<Step> steps_;
  Vector2 cursor_;
};

}  // namespace wb
