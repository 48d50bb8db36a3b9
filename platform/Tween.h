#pragma once
// Tweens: values animated over time. Transform helpers move, turn, scale and shake a Transform;
// To animates any float, Vector2, Vector3, Color or Quaternion through a getter and a setter
// (interface widgets are animated this way). Each call makes one tween and returns its handle
// for fluent set-up, e.g.
//   Tweens::Move(t, end, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).SetLoops(2, LoopType::Yoyo)
//       .SetId(7).OnComplete([] { ... });
// A tween reads its start value when its delay is over, runs in the frame's Tweens phase
// (scaled time unless SetUpdate(true)), and survives scene loads; a tween whose target has died
// ends silently at its next step, with no callbacks. Tweens made inside a tween callback take
// their first step in the next frame. Main thread only.

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/Math.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenService.h"

namespace wb {

class Transform;

namespace Tweens {

// ---- transforms (a null target makes nothing and returns an empty handle) ---------------------
TweenHandle Move(Ref<Transform> target, Vector3 end, float duration);       // world position, metres
TweenHandle LocalMove(Ref<Transform> target, Vector3 end, float duration);  // local position
// Angles in degrees, interpolated as angles (so several turns and incremental spins work).
TweenHandle Rotate(Ref<Transform> target, Vector3 endAngles, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle LocalRotate(Ref<Transform> target, Vector3 endAngles, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle Rotate(Ref<Transform> target, Quaternion end, float duration);       // the shortest arc
TweenHandle LocalRotate(Ref<Transform> target, Quaternion end, float duration);
TweenHandle LookAt(Ref<Transform> target, Vector3 worldPoint, float duration);   // forward turns to face it
TweenHandle Scale(Ref<Transform> target, Vector3 end, float duration);           // local scale
TweenHandle Scale(Ref<Transform> target, float end, float duration);             // uniform local scale
// Shakes the local position about where it was at the start and returns there at the end.
// strength: largest offset per axis (0 keeps that axis still); vibrato: direction changes per
// second; randomness: degrees (0–180) a new direction strays from reversing the last one;
// fadeOut: offsets shrink to nothing towards the end. Shakes ease linearly unless set otherwise.
TweenHandle ShakePosition(Ref<Transform> target, float duration, Vector3 strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
TweenHandle ShakePosition(Ref<Transform> target, float duration, float strength = 1, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);

// ---- any value through a getter and a setter ---------------------------------------------------
// The getter (called once, at the start) returns float, Vector2, Vector3, Color or Quaternion;
// the setter takes the same type. Quaternions take the shortest arc.
template <class Get, class Set, class V = std::decay_t<std::invoke_result_t<Get&>>>
TweenHandle To(Get get, Set set, std::type_identity_t<V> end, float duration);
// The same, bound to the object it animates: killed or paused by it, and ended silently once it
// dies, so the getter and setter may capture it. A null target makes nothing.
template <class Get, class Set, class V = std::decay_t<std::invoke_result_t<Get&>>>
TweenHandle To(const Object* target, Get get, Set set, std::type_identity_t<V> end, float duration);
// A float from `from` to `to`, handed to set at every step (counters, blend weights).
// Bind it with SetTarget when set writes into an object that may die first.
TweenHandle Value(float from, float to, float duration, std::function<void(float)> set);

// ---- interface widgets, through the widget's own accessors (target: the widget) ----------------
TweenHandle AnchorPos(const Object* rect, std::function<Vector2()> get, std::function<void(Vector2)> set,
                      Vector2 end, float duration);  // anchored position, canvas units
TweenHandle FillAmount(const Object* image, std::function<float()> get, std::function<void(float)> set,
                       float end, float duration);   // 0–1
TweenHandle ColorTo(const Object* graphic, std::function<Color()> get, std::function<void(Color)> set,
                    Color end, float duration);
// The colour's alpha alone (0–1); the getter is read at every step so other channels may change.
TweenHandle Fade(const Object* graphic, std::function<Color()> get, std::function<void(Color)> set,
                 float alpha, float duration);

// ---- by id or target: each returns how many live tweens it touched ------------------------------
int Kill(int id, bool complete = false);  // complete: jump to the end and fire OnComplete first
int Kill(const Object* target, bool complete = false);
int KillAll(bool complete = false);
int Pause(int id);  // paused tweens stay alive (and keep their slot) until played, killed or their target dies
int Pause(const Object* target);
int Play(int id);
int Play(const Object* target);
int Complete(int id);  // an endless tween completes at the end of its current loop
int Complete(const Object* target);
bool IsTweening(int id);  // a live tween, paused or not, has this id
bool IsTweening(const Object* target);
int ActiveCount();        // live tweens, paused ones included

// ---- implementation of the templates above ------------------------------------------------------
namespace detail {
template <class V>
constexpr TweenValue KindOf() {
  if constexpr (std::is_same_v<V, float>) return TweenValue::Float;
  else if constexpr (std::is_same_v<V, Vector2>) return TweenValue::Vector2;
  else if constexpr (std::is_same_v<V, Vector3>) return TweenValue::Vector3;
  else if constexpr (std::is_same_v<V, Color>) return TweenValue::Color;
  else if constexpr (std::is_same_v<V, Quaternion>) return TweenValue::Quaternion;
  else static_assert(sizeof(V) == 0, "tweens animate float, Vector2, Vector3, Color or Quaternion");
}
template <class V>
void Pack(const V& v, float* out) {
  if constexpr (std::is_same_v<V, float>) out[0] = v;
  else if constexpr (std::is_same_v<V, Vector2>) { out[0] = v.x; out[1] = v.y; }
  else if constexpr (std::is_same_v<V, Vector3>) { out[0] = v.x; out[1] = v.y; out[2] = v.z; }
  else if constexpr (std::is_same_v<V, Color>) { out[0] = v.r; out[1] = v.g; out[2] = v.b; out[3] = v.a; }
  else { out[0] = v.x; out[1] = v.y; out[2] = v.z; out[3] = v.w; }
}
template <class V>
V Unpack(const float* in) {
  if constexpr (std::is_same_v<V, float>) return in[0];
  else if constexpr (std::is_same_v<V, Vector2>) return {in[0], in[1]};
  else if constexpr (std::is_same_v<V, Vector3>) return {in[0], in[1], in[2]};
  else return {in[0], in[1], in[2], in[3]};
}
TweenHandle MissingTarget(const char* what);
}  // namespace detail

template <class Get, class Set, class V>
TweenHandle To(Get get, Set set, std::type_identity_t<V> end, float duration) {
  TweenDef def;
  def.value = detail::KindOf<V>();
  detail::Pack<V>(end, def.end);
  def.duration = duration;
  def.get = [get = std::move(get)](float* out) mutable { detail::Pack<V>(V(std::invoke(get)), out); };
  def.set = [set = std::move(set)](const float* in) mutable { std::invoke(set, detail::Unpack<V>(in)); };
  return TweenService::Get().Make(std::move(def));
}

template <class Get, class Set, class V>
TweenHandle To(const Object* target, Get get, Set set, std::type_identity_t<V> end, float duration) {
  if (!target) return detail::MissingTarget("To");
  return To<Get, Set, V>(std::move(get), std::move(set), end, duration).SetTarget(target);
}

}  // namespace Tweens
}  // namespace wb
