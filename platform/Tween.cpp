/*
 * Turns each tween request into a TweenDef and hands it to TweenService, which owns the running
 * tweens; nothing here steps a value itself. Transform helpers describe what to animate by a
 * property and a value kind plus packed end numbers, while value and widget helpers go through the
 * To templates with a getter and a setter. A helper that needs a target checks it before anything
 * reaches the service, so a missing one costs a warning and yields an empty handle. The functions
 * at the end forward to the same service, and this code keeps no state of its own.
 */
#include "platform/Tween.h"

#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/scene/Transform.h"

namespace wb::Tweens {
namespace {

// The common exit of the transform helpers. All four floats of end are read whatever the value
// kind, so callers must pass a full array of four. No start value is given, and def.get and
// def.set stay unset: property and target alone say what is animated.
TweenHandle OnTransform(const char* what, Ref<Transform> target, TweenProperty property, TweenValue value,
                        const float* end, float duration, RotateMode mode = RotateMode::Fast) {
  if (!target) return detail::MissingTarget(what);
  TweenDef def;
  def.property = property;
  def.value = value;
  // Stores the id rather than a pointer, so the definition holds no address that could dangle if
  // the transform dies first.
  def.target = target.id();
  for (int i = 0; i < 4; ++i) def.end[i] = end[i];
  def.duration = duration;
  def.rotateMode = mode;
  return TweenService::Get().Make(std::move(def));
}

// Pads the vector to four floats; the array then decays to const float*, which selects the
// overload above instead of calling this one again.
TweenHandle OnTransform(const char* what, Ref<Transform> target, TweenProperty property, TweenValue value,
                        Vector3 end, float duration, RotateMode mode = RotateMode::Fast) {
  const float packed[4] = {end.x, end.y, end.z, 0};
  return OnTransform(what, target, property, value, packed, duration, mode);
}

TweenHandle OnTransform(const char* what, Ref<Transform> target, TweenProperty property, Quaternion end,
                        float duration) {
  const float packed[4] = {end.x, end.y, end.z, end.w};
  return OnTransform(what, target, property, TweenValue::Quaternion, packed, duration);
}

}  // namespace

// Has external linkage, outside the unnamed namespace, because the To template in the header calls
// it too. For "Move" the warning reads "Tweens::Move: no target, nothing tweened".
TweenHandle detail::MissingTarget(const char* what) {
  Log::Warning(std::string("Tweens::") + what + ": no target, nothing tweened");
  return {};
}

// ---- transforms ---------------------------------------------------------------------------------

TweenHandle Move(Ref<Transform> target, Vector3 end, float duration) {
  return OnTransform("Move", target, TweenProperty::Position, TweenValue::Vector3, end, duration);
}
TweenHandle LocalMove(Ref<Transform> target, Vector3 end, float duration) {
  return OnTransform("LocalMove", target, TweenProperty::LocalPosition, TweenValue::Vector3, end, duration);
}
// Angles go on as given, not turned into a quaternion, which would lose full turns: 720 degrees
// stays 720.
TweenHandle Rotate(Ref<Transform> target, Vector3 endAngles, float duration, RotateMode mode) {
  return OnTransform("Rotate", target, TweenProperty::Rotation, TweenValue::Euler, endAngles, duration, mode);
}
TweenHandle LocalRotate(Ref<Transform> target, Vector3 endAngles, float duration, RotateMode mode) {
  return OnTransform("LocalRotate", target, TweenProperty::LocalRotation, TweenValue::Euler, endAngles, duration, mode);
}
TweenHandle Rotate(Ref<Transform> target, Quaternion end, float duration) {
  return OnTransform("Rotate", target, TweenProperty::Rotation, end, duration);
}
TweenHandle LocalRotate(Ref<Transform> target, Quaternion end, float duration) {
  return OnTransform("LocalRotate", target, TweenProperty::LocalRotation, end, duration);
}
// Here end carries a world point (x, y, z, 0), not a rotation, although the value kind is
// Quaternion. The LookAt property is what tells the two apart, so it must not be swapped for
// Rotation.
TweenHandle LookAt(Ref<Transform> target, Vector3 worldPoint, float duration) {
  return OnTransform("LookAt", target, TweenProperty::LookAt, TweenValue::Quaternion, worldPoint, duration);
}
TweenHandle Scale(Ref<Transform> target, Vector3 end, float duration) {
  return OnTransform("Scale", target, TweenProperty::LocalScale, TweenValue::Vector3, end, duration);
}
TweenHandle Scale(Ref<Transform> target, float end, float duration) {
  return Scale(target, Vector3{end, end, end}, duration);
}

TweenHandle ShakePosition(Ref<Transform> target, float duration, Vector3 strength, int vibrato, float randomness,
                          bool fadeOut) {
  if (!target) return detail::MissingTarget("ShakePosition");
  TweenDef def;
  def.property = TweenProperty::ShakePosition;
  def.value = TweenValue::Vector3;
  def.target = target.id();
  def.duration = duration;
  def.shakeStrength = strength;
  def.shakeVibrato = vibrato;
  // Out-of-range angles are pulled in rather than refused: 270 becomes 180 and -20 becomes 0.
  def.shakeRandomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
  def.shakeFadeOut = fadeOut;
  // The ease is set on the returned handle, so a SetEase chained by the caller comes later and
  // replaces it.
  return TweenService::Get().Make(std::move(def)).SetEase(Ease::Linear);
}
TweenHandle ShakePosition(Ref<Transform> target, float duration, float strength, int vibrato, float randomness,
                          bool fadeOut) {
  return ShakePosition(target, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

// ---- values -------------------------------------------------------------------------------------

TweenHandle Value(float from, float to, float duration, std::function<void(float)> set) {
  return To([from] { return from; }, std::move(set), to, duration);
}

// To has its own null check, but testing here first makes the warning name AnchorPos instead of
// To; the next two helpers do likewise.
TweenHandle AnchorPos(const Object* rect, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                      float duration) {
  if (!rect) return detail::MissingTarget("AnchorPos");
  return To(rect, std::move(get), std::move(set), end, duration);
}
TweenHandle FillAmount(const Object* image, std::function<float()> get, std::function<void(float)> set, float end,
                       float duration) {
  if (!image) return detail::MissingTarget("FillAmount");
  return To(image, std::move(get), std::move(set), end, duration);
}
TweenHandle ColorTo(const Object* graphic, std::function<Color()> get, std::function<void(Color)> set, Color end,
                    float duration) {
  if (!graphic) return detail::MissingTarget("ColorTo");
  return To(graphic, std::move(get), std::move(set), end, duration);
}
TweenHandle Fade(const Object* graphic, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                 float duration) {
  // An empty getter or setter is refused as well, with the same warning as a null target, since
  // the lambdas below would call it later.
  if (!graphic || !get || !set) return detail::MissingTarget("Fade");
  auto getAlpha = [get] { return get().a; };
  // Rereads the whole colour and replaces only alpha: if the colour turns from white to red
  // midway, the next step writes red with the new alpha. Both lambdas need the getter, so it is
  // copied, not moved.
  auto setAlpha = [get, set](float a) {
    Color c = get();
    c.a = a;
    set(c);
  };
  return To(graphic, getAlpha, setAlpha, alpha, duration);
}

// ---- by id or target ----------------------------------------------------------------------------

int Kill(int id, bool complete) { return TweenService::Get().Kill(id, complete); }
int Kill(const Object* target, bool complete) { return TweenService::Get().Kill(target, complete); }
int KillAll(bool complete) { return TweenService::Get().KillAll(complete); }
int Pause(int id) { return TweenService::Get().Pause(id); }
int Pause(const Object* target) { return TweenService::Get().Pause(target); }
int Play(int id) { return TweenService::Get().Play(id); }
int Play(const Object* target) { return TweenService::Get().Play(target); }
int Complete(int id) { return TweenService::Get().Complete(id); }
int Complete(const Object* target) { return TweenService::Get().Complete(target); }
bool IsTweening(int id) { return TweenService::Get().IsTweening(id); }
bool IsTweening(const Object* target) { return TweenService::Get().IsTweening(target); }
int ActiveCount() { return TweenService::Get().ActiveCount(); }

}  // namespace wb::Tweens
