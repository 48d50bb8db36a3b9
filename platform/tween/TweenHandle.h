#pragma once
// TweenHandle: a small value naming one tween (slot index + generation; zero is empty). It stays
// safe after its tween has ended: every call on an ended, killed or empty handle does nothing,
// and a slot reused by a newer tween is never reached through an old handle.

#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"

namespace wb {

class Object;

// What a tween does at the end of each of its loops.
enum class LoopType : int {
  Restart = 0,      // jump back to the start
  Yoyo = 1,         // play backwards, then forwards again
  Incremental = 2,  // carry on from the end: each loop adds the same change again
};

class TweenHandle {
 public:
  // ---- set-up: chain these right after making the tween; each returns the same handle ----
  TweenHandle SetEase(Ease ease) const;                                   // default OutQuad
  TweenHandle SetDelay(float seconds) const;                              // before it starts; >= 0
  TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;  // plays in all; -1 forever
  TweenHandle SetId(int id) const;                                        // any integer, shared freely
  // Getter/setter tweens: the object they animate, to kill or pause them by it; the tween ends
  // silently once it dies (so setters may capture it). Transform tweens have theirs already.
  TweenHandle SetTarget(const Object* target) const;
  TweenHandle SetUpdate(bool unscaled) const;         // true: unscaled time, runs while the time scale is 0
  TweenHandle SetRelative(bool relative = true) const;  // the end value is an offset from the start
  TweenHandle OnUpdate(std::function<void()> fn) const;    // after every step that moved it
  TweenHandle OnComplete(std::function<void()> fn) const;  // once, when it reaches its end

  // ---- control ----
  void Kill(bool complete = false) const;  // complete: jump to the end and fire OnComplete first
  void Pause() const;
  void Play() const;
  void Complete() const;  // to the end at once (an endless tween: the end of its current loop)

  // ---- state ----
  bool IsActive() const;   // alive: playing, paused or waiting out its delay
  bool IsPlaying() const;  // alive and not paused
  explicit operator bool() const { return index != 0; }  // names a tween (maybe an ended one)
  bool operator==(const TweenHandle&) const = default;

  uint32_t index = 0, generation = 0;  // 0: empty
};

}  // namespace wb
