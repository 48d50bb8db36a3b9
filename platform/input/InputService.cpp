/*
 * Turns a stream of input events into a state that stays fixed for one frame. On the Input phase
 * OnPhase clears last frame's one-frame marks, queues newly polled events behind those still
 * waiting, and applies them in order until Apply refuses one. The transition records make that
 * work: they note which keys and pointers have already changed this frame. The drag axes are
 * computed last, from the primary pointer's summed movement.
 */
#include "platform/input/InputService.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"
#include "platform/scene/Runtime.h"

namespace wb {

InputService& InputService::Get() { return Runtime::Current().Service<InputService>(); }

void InputService::CapturePointer() {
  // A press released this frame can still be captured; with no press there is nothing to take.
  if (pointer_.held || pointer_.up) captured_ = true;
}

void InputService::OnPhase(FramePhase phase, float) {
  if (phase != FramePhase::Input) return;
  BeginFrame();
  polled_.clear();
  if (source_) source_->Poll(polled_);
  script_.Poll(polled_);
  // New events join the back of the queue, so one refused event also holds back those of other
  // keys and pointers and the order is kept.
  for (InputEvent& e : polled_) pending_.push_back(std::move(e));
  while (!pending_.empty() && Apply(pending_.front())) pending_.pop_front();
  const float perPixel = Input::kAxisUnitsPerScreenHeight / float(Screen::height());
  axes_ = pointer_.delta * perPixel;
}

void InputService::BeginFrame() {
  if (!pointer_.held) captured_ = false;  // a captured press ends with the frame of its release
  pointer_.down = pointer_.up = false;
  pointer_.delta = {};
  reset_ = false;
  primaryTransitioned_ = false;
  transitioned_.clear();
  // Lifted fingers were listed for the frame of their release and go now.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  if (keys_.empty()) keys_.assign(size_t(KeyNames::count()), 0);
  keyTransitioned_.assign(keys_.size(), 0);
  // Keeps the held bit and drops the one-frame bits: held and down (3) becomes held (1), up (4)
  // becomes 0.
  for (uint8_t& k : keys_) k &= kHeld;
}

bool InputService::PointerIsDown(PointerKey p) const {
  return std::find(downPointers_.begin(), downPointers_.end(), p) != downPointers_.end();
}

bool InputService::Transitioned(PointerKey p) const {
  return std::find(transitioned_.begin(), transitioned_.end(), p) != transitioned_.end();
}

Touch* InputService::FindTouch(int id) {
  for (Touch& t : touches_)
    if (t.fingerId == id && t.phase != TouchPhase::Ended) return &t;
  return nullptr;
}

// Where this returns false it has changed nothing, so the same event can be applied again next
// frame. For a key tapped within one frame, the press is applied and the release waits.
bool InputService::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  if (e.type == T::KeyDown || e.type == T::KeyUp) {
    const int code = KeyNames::Code(e.key);
    if (code < 0) {
      Log::Error("input: '" + e.key + "' is not a key name; event dropped");
      return true;
    }
    uint8_t& k = keys_[size_t(code)];
    const bool down = e.type == T::KeyDown;
    if (down == bool(k & kHeld)) return true;  // a repeat, or a release of a key that is not down
    if (keyTransitioned_[size_t(code)]) return false;
    keyTransitioned_[size_t(code)] = 1;
    k = down ? uint8_t(kHeld | kDown) : uint8_t(kUp);
    return true;
  }

  if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) {
    Log::Error("input: a pointer event with a non-finite position was dropped");
    return true;
  }
  const PointerKey p{e.kind, e.pointer};
  const bool isPrimary = pointer_.held && pointer_.kind == e.kind && pointer_.id == e.pointer;
  const bool isDown = PointerIsDown(p);

  // A down event for a pointer that is already down skips this branch and counts as a move below.
  if (e.type == T::PointerDown && !isDown) {
    // A finger becomes primary only by landing while none is; one already down does not take over
    // when the primary lifts.
    const bool becomesPrimary = !pointer_.held;
    // If the primary finger lifts and another lands in the same frame, the landing waits, so
    // pointer_ never shows up and down together.
    if (Transitioned(p) || (becomesPrimary && primaryTransitioned_)) return false;
    transitioned_.push_back(p);
    downPointers_.push_back(p);
    if (e.kind == PointerKind::Touch) touches_.push_back({e.pointer, e.position, {}, TouchPhase::Began});
    if (becomesPrimary) {
      primaryTransitioned_ = true;
      captured_ = false;
      pointer_.held = pointer_.down = true;
      pointer_.kind = e.kind;
      pointer_.id = e.pointer;
      // Set without touching delta, so the jump to the press point is not taken for a drag.
      pointer_.position = pointer_.pressPosition = e.position;
    }
    return true;
  }

  if (e.type == T::PointerUp && isDown) {
    if (Transitioned(p)) return false;
    transitioned_.push_back(p);
    downPointers_.erase(std::find(downPointers_.begin(), downPointers_.end(), p));
  } else if (e.type == T::PointerUp) {
    return true;  // a release of a pointer that is not down
  }

  // A move, or the last stretch of a release.
  if (Touch* t = e.kind == PointerKind::Touch ? FindTouch(e.pointer) : nullptr) {
    // Summed, as a frame can bring several moves: 10 to 14 to 20 gives 10.
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    // A finger that landed this frame stays Began even if it has moved since.
    if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
    if (e.type == T::PointerUp) t->phase = TouchPhase::Ended;
  }
  if (isPrimary) {
    pointer_.delta += e.position - pointer_.position;
    pointer_.position = e.position;
    if (e.type == T::PointerUp) {
      primaryTransitioned_ = true;
      pointer_.held = false;
      pointer_.up = true;
    }
  } else if (!pointer_.held) {
    // This also follows a second finger still down after the primary lifted; delta stays
    // unchanged.
    pointer_.position = e.position;  // hover: the mouse is seen where it is
  }
  return true;
}

}  // namespace wb
