#pragma once
// TweenRecord: one tween's settings and progress in the service's pool, and the arithmetic of
// its steps (start capture, loops, easing, writing the value). Internal to the tween service;
// the game holds TweenHandles. Callbacks are run by the service, never from here.

#include <cstdint>
#include <functional>

#include "platform/tween/TweenService.h"

namespace wb {

class Transform;

enum class TweenState : uint8_t { Free, Alive, Dead };  // Dead: ended, slot freed at the next pass

struct TweenRecord {
  enum class Progress : uint8_t { Waiting, Moved, Ended };  // result of Advance

  // ---- identity ----
  uint32_t generation = 1;
  TweenState state = TweenState::Free;
  bool hasId = false;
  int id = 0;
  ObjectId target;

  // ---- set-up ----
  TweenProperty property = TweenProperty::Custom;
  TweenValue value = TweenValue::Float;
  Ease ease = Easing::kDefault;
  LoopType loopType = LoopType::Restart;
  RotateMode rotateMode = RotateMode::Fast;
  bool unscaled = false, relative = false, paused = false;
  float delay = 0, duration = 0;
  int loops = 1;  // plays in all; < 0 forever
  float end[4] = {0, 0, 0, 0};
  std::function<void(float*)> get;
  std::function<void(const float*)> set;
  std::function<void()> onUpdate, onComplete;

  // ---- progress ----
  bool started = false;  // start values captured (the delay is over)
  float delayLeft = 0, elapsed = 0;
  int64_t loopsDone = 0;
  float from[4] = {0, 0, 0, 0}, to[4] = {0, 0, 0, 0};  // this loop's ends (quaternions: rotations)
  float change[4] = {0, 0, 0, 0};                      // to − from, added per incremental loop

  // ---- shake: a chain of offsets P0 = 0, P1 … Pn−1, Pn = 0 walked segment by segment ----
  struct Shake {
    Vector3 strength;
    int vibrato = 10, segments = 2, segment = 0;
    float randomness = 90;
    bool fadeOut = true;
    Vector3 a, b, dir;          // the segment's ends and the direction of b
    uint32_t seed = 1, rng = 1;
  } shake;

  void Setup(TweenDef&& def, uint32_t seed);  // a fresh tween in this slot
  void Clear();                               // drops settings and callbacks (frees captures)

  bool TargetAlive() const;
  // Moves it on by dt seconds: Waiting while in its delay, Ended once it wrote its final value.
  Progress Advance(float dt);
  void Begin();      // captures the start values; run when the delay is over
  void JumpToEnd();  // writes the final value (an endless tween: the end of its current loop)

 private:
  int64_t LoopCount() const { return loops < 0 ? -1 : (loops == 0 ? 1 : loops); }
  void AddLoops(int64_t count);    // incremental: shifts from/to along by count changes
  void Apply(float u, int64_t loop);  // writes the value at progress u of that loop
  void Read(float* out) const;
  void Write(const float* v) const;
  Transform* TargetTransform() const;
  void ResetShake();
  Vector3 ShakeOffset(float p);
  Vector3 NextShakePoint(int k);
  float Random01();
};

}  // namespace wb
