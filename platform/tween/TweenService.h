#pragma once
// TweenService: the process-wide tween engine. It owns every tween in a pooled store, steps the
// running ones in the Tweens phase of each frame (scaled time, or unscaled for tweens set so),
// and answers the by-id and by-target operations. Tweens survive scene loads; a tween whose
// target has died ends silently at its next step. Made on first use through
// Runtime::Current().Service<TweenService>(); the game uses the Tweens:: calls of platform/Tween.h.
//
// Cost: a step allocates nothing (slots are pooled, callbacks are set at creation); making a
// tween costs its std::function captures. By-id and by-target operations scan the live tweens.
// Tweens made during the pass (in a callback) take their first step in the next frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/scene/FrameHook.h"
#include "platform/scene/Object.h"
#include "platform/tween/TweenHandle.h"

namespace wb {

class Runtime;
struct TweenRecord;

// How a rotation tween given by angles goes round.
enum class RotateMode : int {
  Fast = 0,           // each angle the short way (at most 180° a loop)
  FastBeyond360 = 1,  // the angles exactly as given: 720 turns twice
};

// What a tween writes. Transform properties read and write the target Transform directly.
enum class TweenProperty : uint8_t {
  Custom,          // through the def's get/set
  Position,        // world position
  LocalPosition,
  Rotation,        // world rotation: angles (Euler kind) or a quaternion
  LocalRotation,
  LocalScale,
  LookAt,          // world rotation turning to face end (a world point) as seen at the start
  ShakePosition,   // local position shaken about its start
};
enum class TweenValue : uint8_t { Float, Vector2, Vector3, Color, Quaternion, Euler };

// Everything a tween is made from. The Tweens:: helpers fill these; values are packed floats
// (x, y, z, w / r, g, b, a).
struct TweenDef {
  TweenProperty property = TweenProperty::Custom;
  TweenValue value = TweenValue::Float;
  ObjectId target;                     // 0: none; Transform properties need a Transform
  float end[4] = {0, 0, 0, 0};
  float duration = 0;                  // seconds; 0 or less: lands on the end at its first step
  RotateMode rotateMode = RotateMode::Fast;
  Vector3 shakeStrength;               // ShakePosition: largest offset per axis
  int shakeVibrato = 10;               // ShakePosition: direction changes per second
  float shakeRandomness = 90;          // ShakePosition: degrees of scatter about reversing, 0–180
  bool shakeFadeOut = true;            // ShakePosition: offsets shrink towards the end
  std::function<void(float*)> get;     // Custom: reads the current value (at the start)
  std::function<void(const float*)> set;  // Custom: writes a value
};

class TweenService final : public FrameHook {
 public:
  explicit TweenService(Runtime& runtime);
  ~TweenService() override;
  TweenService(const TweenService&) = delete;
  TweenService& operator=(const TweenService&) = delete;

  static TweenService& Get();    // the current Runtime's (made on first use)
  static TweenService* Find();   // the current Runtime's, or null if none was made

  TweenHandle Make(TweenDef def);

  // ---- by id or target: each returns how many live tweens it touched ----
  int Kill(int id, bool complete = false);
  int Kill(const Object* target, bool complete = false);
  int KillAll(bool complete = false);
  int Pause(int id);
  int Pause(const Object* target);
  int Play(int id);
  int Play(const Object* target);
  int Complete(int id);
  int Complete(const Object* target);
  bool IsTweening(int id) const;              // a live tween (paused too) has this id
  bool IsTweening(const Object* target) const;
  int ActiveCount() const;                    // live tweens, paused ones included

  // ---- one tween, through its handle (null when the handle is stale or empty) ----
  TweenRecord* Resolve(TweenHandle handle);
  void Kill(TweenRecord& tween, bool complete);
  void Complete(TweenRecord& tween);

  void OnPhase(FramePhase phase, float dt) override;

 private:
  TweenRecord& At(uint32_t slot);
  const TweenRecord& At(uint32_t slot) const;
  uint32_t TakeSlot();
  void Step(TweenRecord& tween, float dt);
  void Finish(TweenRecord& tween);
  void RunOnUpdate(TweenRecord& tween);
  void Free(uint32_t slot);
  template <class Match, class Act>
  int ForEach(Match match, Act act);
  template <class Match>
  int Count(Match match) const;

  Runtime& runtime_;
  static constexpr uint32_t kChunk = 256;          // slots per block; blocks never move
  std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
  uint32_t slotCount_ = 0;
  std::vector<uint32_t> free_;      // slots ready for reuse
  std::vector<uint32_t> running_;   // live slots in creation order, stepped each frame
  std::vector<uint32_t> incoming_;  // made during the pass; join running_ after it
  bool stepping_ = false;
  uint32_t nextSeed_ = 0x9E3779B9u;  // shakes draw from this, so a seeded run repeats
};

}  // namespace wb
