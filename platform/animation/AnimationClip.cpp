/*
 * Samples keyframed bone poses and builds the clips that hold them. Sampling finds the two keys
 * around a time in each keyed channel and blends them, with rotations using arcs worked out
 * beforehand. The builder takes keys and events in whatever order they come; its last step sorts
 * the keys, computes the arcs, settles the length and only then fits the events into it.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace wb {
namespace {

// The pair of keys around `time`: i is the first key later than time (1..size-1) unless time
// lies outside the keys, in which case the end key holds.
template <class Key>
bool Bracket(const std::vector<Key>& keys, float time, size_t& i) {
  // Keys must be sorted and not empty. A finite time past these two tests lies strictly between
  // the first and last key, so the search finds a key with one before it. With keys at 0, 1 and 2,
  // time 1 gives i = 2. Keys sharing one time are all passed over, so the pair's times differ and
  // callers can divide by their distance.
  if (keys.size() == 1 || time <= keys.front().time) { i = 0; return false; }
  if (time >= keys.back().time) { i = keys.size() - 1; return false; }
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  i = size_t(it - keys.begin());
  return true;
}

Vector3 SampleVector(const std::vector<Vector3Key>& keys, float time) {
  size_t i;
  if (!Bracket(keys, time, i)) return keys[i].value;
  const Vector3Key &a = keys[i - 1], &b = keys[i];
  return Vector3::LerpUnclamped(a.value, b.value, (time - a.time) / (b.time - a.time));
}

// 0.9995 is a half-angle of about 1.8 degrees, so keys less than about 3.6 degrees apart blend
// linearly. For equal keys the sine is 0 and its inverse would be a division by zero.
constexpr float kNearlyParallel = 0.9995f;  // cos of the half-angle below which slerp turns linear

Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .normalized();
}

Quaternion SampleRotation(const std::vector<QuaternionKey>& keys, const std::vector<RotationArc>& arcs, float time) {
  size_t i;
  if (!Bracket(keys, time, i)) return keys[i].value;
  const QuaternionKey &a = keys[i - 1], &b = keys[i];
  const float t = (time - a.time) / (b.time - a.time);
  // Linked keys have one arc fewer than there are keys. With another count the arcs can't be
  // matched to pairs, so the full slerp runs.
  if (arcs.size() + 1 != keys.size()) return Quaternion::Slerp(a.value, b.value, t);
  const RotationArc& arc = arcs[i - 1];
  if (arc.angle == 0) return Nlerp(a.value, b.value, t);
  // Keys 90 degrees apart have angle 0.785 and invSin 1.414, so at t = 0.5 both weights are
  // sin(0.393) * 1.414 = 0.541.
  const float wa = std::sin((1 - t) * arc.angle) * arc.invSin, wb = std::sin(t * arc.angle) * arc.invSin;
  return {a.value.x * wa + b.value.x * wb, a.value.y * wa + b.value.y * wb, a.value.z * wa + b.value.z * wb,
          a.value.w * wa + b.value.w * wb};
}

bool Finite(Vector3 v) { return v.IsFinite(); }
bool Finite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// Stable, so keys with the same time keep the order they were added in.
template <class Key>
void SortKeys(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

void BoneCurve::Sample(float time, BonePose& pose) const {
  // The empty tests also guard Bracket, which reads the first key unchecked.
  if (!position.empty()) pose.position = SampleVector(position, time);
  if (!rotation.empty()) pose.rotation = SampleRotation(rotation, arcs, time);
  if (!scale.empty()) pose.scale = SampleVector(scale, time);
}

void BoneCurve::Link() {
  arcs.clear();
  for (size_t i = 1; i < rotation.size(); ++i) {
    Quaternion& q = rotation[i].value;
    const Quaternion& p = rotation[i - 1].value;
    float d = Quaternion::Dot(p, q);
    // q and -q are the same rotation, but a negative dot would blend the long way round. A dot of
    // -0.9 becomes 0.9, an angle of 0.45 instead of 2.69. The next key is then compared with the
    // flipped one.
    if (d < 0) {
      q = {-q.x, -q.y, -q.z, -q.w};
      d = -d;
    }
    RotationArc arc;
    if (d < kNearlyParallel) {
      arc.angle = std::acos(d);
      arc.invSin = 1.0f / std::sin(arc.angle);
    }
    // Near-parallel pairs are pushed too, with angle 0, so arcs stay in step with the key pairs.
    arcs.push_back(arc);
  }
}

int AnimationClip::FindCurve(std::string_view path) const {
  for (size_t i = 0; i < curves.size(); ++i)
    if (curves[i].path == path) return int(i);
  return -1;
}

// ---- builder --------------------------------------------------------------------------------------

ClipBuilder::ClipBuilder(std::string name) { clip_.name = std::move(name); }

// lengthSet_ tells an explicit length of 0 from none given. A refused value leaves the earlier
// length in force.
ClipBuilder& ClipBuilder::Length(float seconds) {
  if (std::isfinite(seconds) && seconds >= 0) {
    clip_.length = seconds;
    lengthSet_ = true;
  } else {
    Log::Warning("clip '" + clip_.name + "': length must be a finite number of seconds >= 0; ignored");
  }
  return *this;
}

ClipBuilder& ClipBuilder::Loop(bool on) {
  clip_.loop = on;
  return *this;
}

// Checks the key before looking up the curve, so a dropped key leaves no empty curve behind. The
// pointer holds only until another curve is added.
BoneCurve* ClipBuilder::Curve(std::string_view path, float time, bool finiteValue) {
  if (!std::isfinite(time) || time < 0 || !finiteValue) {
    Log::Warning("clip '" + clip_.name + "': key of '" + std::string(path) + "' is not finite or before 0; dropped");
    return nullptr;
  }
  int i = clip_.FindCurve(path);
  if (i >= 0) return &clip_.curves[size_t(i)];
  clip_.curves.emplace_back();
  clip_.curves.back().path = std::string(path);
  return &clip_.curves.back();
}

ClipBuilder& ClipBuilder::Position(std::string_view path, float time, Vector3 p) {
  if (BoneCurve* c = Curve(path, time, Finite(p))) c->position.push_back({time, p});
  return *this;
}

ClipBuilder& ClipBuilder::Rotation(std::string_view path, float time, Vector3 euler) {
  // The NaN quaternion makes the other overload drop the key with its warning.
  return Rotation(path, time, Finite(euler) ? Quaternion::Euler(euler) : Quaternion{NAN, NAN, NAN, NAN});
}

ClipBuilder& ClipBuilder::Rotation(std::string_view path, float time, Quaternion q) {
  // Link takes the dot product of two keys as a cosine, which needs unit length.
  if (BoneCurve* c = Curve(path, time, Finite(q))) c->rotation.push_back({time, q.normalized()});
  return *this;
}

ClipBuilder& ClipBuilder::Scale(std::string_view path, float time, Vector3 s) {
  if (BoneCurve* c = Curve(path, time, Finite(s))) c->scale.push_back({time, s});
  return *this;
}

ClipBuilder& ClipBuilder::Event(float time, std::string functionName, AnimationEventArgs args) {
  // Only the time's finiteness is checked here; its range has to wait for Build, when the length
  // is final.
  if (!std::isfinite(time)) {
    Log::Warning("clip '" + clip_.name + "': event '" + functionName + "' has no finite time; dropped");
    return *this;
  }
  clip_.events.push_back({time, std::move(functionName), std::move(args)});
  return *this;
}

std::shared_ptr<const AnimationClip> ClipBuilder::Build() {
  float latest = 0;
  for (BoneCurve& c : clip_.curves) {
    SortKeys(c.position);
    SortKeys(c.rotation);
    SortKeys(c.scale);
    c.Link();
    for (auto* keys : {&c.position, &c.scale})
      if (!keys->empty()) latest = std::max(latest, keys->back().time);
    if (!c.rotation.empty()) latest = std::max(latest, c.rotation.back().time);
  }
  for (const AnimationEvent& e : clip_.events) latest = std::max(latest, e.time);
  // With the last key at 1 and an event at 1.2, an unset length becomes 1.2; after Length(1) the
  // event moves to 1 instead.
  if (!lengthSet_) clip_.length = latest;

  for (AnimationEvent& e : clip_.events) {
    if (e.time < 0 || e.time > clip_.length) {
      Log::Warning("clip '" + clip_.name + "': event '" + e.functionName + "' lies outside the clip; moved to its end");
      e.time = std::clamp(e.time, 0.0f, clip_.length);
    }
  }
  // Sorting after the clamp keeps events moved to the same end in the order they were added.
  std::stable_sort(clip_.events.begin(), clip_.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return std::make_shared<const AnimationClip>(std::move(clip_));
}

}  // namespace wb
