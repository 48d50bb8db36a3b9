#pragma once
// InputService: the frame's pointer, touch and key state, a global service
// (`Runtime::Current().Service<InputService>()`). At the start of each frame (FramePhase::Input)
// it polls the window's source and its own ScriptedInput and latches their events, so that
// "went down" and "was released" hold for exactly one frame and read the same all frame long.
// When one pointer or key changes twice in a frame's events (a tap between two frames), the
// second change and everything after it wait for the next frame: a press is never lost.
//
// The primary pointer is the mouse, or the first finger down while no other is. The interface
// may capture a press that landed on a button (CapturePointer); the world-facing readings
// (worldDown/Held/Up, axes, and Input's GetMouseButton*/GetAxis) then show nothing of that
// press, through its release frame. Raw readings (pointer(), touches()) always show everything.

#include <deque>
#include <utility>
#include <vector>

#include "platform/input/InputSource.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/FrameHook.h"

namespace wb {

class Runtime;

struct PointerState {
  bool held = false;        // the primary pointer is down
  bool down = false;        // it went down this frame
  bool up = false;          // it was released this frame
  Vector2 position;         // screen pixels, bottom-left origin; the last known point when up
  Vector2 delta;            // pixels moved this frame while down (0 in hover)
  Vector2 pressPosition;    // where the current (or last) press went down
  PointerKind kind = PointerKind::Touch;
  int id = 0;
};

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vector2 position;         // screen pixels
  Vector2 deltaPosition;    // pixels moved this frame
  TouchPhase phase = TouchPhase::Began;
};

class InputService final : public FrameHook {
 public:
  explicit InputService(Runtime&) {}
  static InputService& Get();  // the current Runtime's

  // ---- sources ----
  void SetSource(InputSource* source) { source_ = source; }  // the window's; not owned; null for none
  ScriptedInput& script() { return script_; }                // always polled, after the window's source

  // ---- raw state of this frame ----
  const PointerState& pointer() const { return pointer_; }
  const std::vector<Touch>& touches() const { return touches_; }  // fingers down or lifted this frame
  bool key(int code) const { return Flag(code, kHeld); }           // codes from KeyNames
  bool keyDown(int code) const { return Flag(code, kDown); }
  bool keyUp(int code) const { return Flag(code, kUp); }

  // ---- what the world sees (nothing of a captured press; nothing after ResetAxes this frame) ----
  bool worldDown() const { return pointer_.down && !captured_ && !reset_; }
  bool worldHeld() const { return pointer_.held && !captured_ && !reset_; }
  bool worldUp() const { return pointer_.up && !captured_ && !reset_; }
  // "Mouse X" / "Mouse Y": this frame's drag of the primary pointer in resolution-free units,
  // pixels × Input::kAxisUnitsPerScreenHeight / screen height; positive right and up.
  Vector2 axes() const { return captured_ || reset_ ? Vector2() : axes_; }
  bool keysReset() const { return reset_; }

  // ---- used by the interface and by Input ----
  void CapturePointer();                          // the primary press now held belongs to the interface
  bool pointerCaptured() const { return captured_; }  // through the frame of its release
  void ResetAxes() { reset_ = true; }             // axes and buttons read 0 for the rest of this frame

  void OnPhase(FramePhase phase, float dt) override;

 private:
  enum : uint8_t { kHeld = 1, kDown = 2, kUp = 4 };
  using PointerKey = std::pair<PointerKind, int>;

  bool Flag(int code, uint8_t bit) const {
    return !reset_ && code >= 0 && size_t(code) < keys_.size() && (keys_[size_t(code)] & bit);
  }
  void BeginFrame();
  bool Apply(const InputEvent& e);  // false: it must wait for the next frame
  bool PointerIsDown(PointerKey p) const;
  bool Transitioned(PointerKey p) const;
  Touch* FindTouch(int id);

  InputSource* source_ = nullptr;
  ScriptedInput script_;
  std::deque<InputEvent> pending_;
  std::vector<InputEvent> polled_;
  PointerState pointer_;
  Vector2 axes_;
  std::vector<Touch> touches_;
  std::vector<PointerKey> downPointers_;
  std::vector<PointerKey> transitioned_;  // pointers that went down or up this frame
  bool primaryTransitioned_ = false;
  std::vector<uint8_t> keys_;
  std::vector<uint8_t> keyTransitioned_;
  bool captured_ = false;
  bool reset_ = false;
};

}  // namespace wb
