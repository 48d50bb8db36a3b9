/*
 * Plays one tween from its definition to its end value. Advance first uses up the delay, then has
 * Begin read the start value and fix both ends once; after that each step turns elapsed time into
 * a share of the loop, which Apply eases and blends and Write hands to the transform or the custom
 * setter. Values of every kind travel as four floats, and Components tells how many count. Shakes
 * take the same path, but add an offset from a seeded chain of random points to the resting
 * position.
 */
#include "platform/tween/TweenRecord.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/scene/Transform.h"

namespace wb {
namespace {

int Components(TweenValue v) {
  switch (v) {
    case TweenValue::Float: return 1;
    case TweenValue::Vector2: return 2;
    case TweenValue::Vector3:
    case TweenValue::Euler: return 3;
    case TweenValue::Color:
    case TweenValue::Quaternion: return 4;
  }
  return 4;
}

Vector3 V3(const float* v) { return {v[0], v[1], v[2]}; }
Quaternion Q(const float* v) { return {v[0], v[1], v[2], v[3]}; }
void Put(float* out, Vector3 v) { out[0] = v.x; out[1] = v.y; out[2] = v.z; out[3] = 0; }
void Put(float* out, Quaternion q) { out[0] = q.x; out[1] = q.y; out[2] = q.z; out[3] = q.w; }

// Quaternion::Slerp clamps t; back and elastic eases need to overshoot along the arc.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Quaternion::Dot(a, b);
  if (d < 0.0f) {
    // q and -q are the same rotation; flipping one side takes the shorter arc.
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa = 1.0f - t, wb = t;
  // Nearly equal rotations make sin(theta) almost 0, and rounding can push d past 1, where acos
  // fails. Below about 1.8 degrees between the quaternions the plain linear weights serve, and the
  // final normalizing corrects the length.
  if (d < 0.9995f) {
    float theta = std::acos(d), s = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

// Repeated squaring: n = 5 (binary 101) multiplies in q and q^4. Normalizing each product stops
// rounding errors from growing; n <= 0 gives the identity.
Quaternion Power(Quaternion q, int64_t n) {
  Quaternion r = Quaternion::identity();
  while (n > 0) {
    if (n & 1) r = (r * q).normalized();
    q = (q * q).normalized();
    n >>= 1;
  }
  return r;
}

}  // namespace

void TweenRecord::Setup(TweenDef&& def, uint32_t seed) {
  // The generation must outlive the reset, since handles are matched to the slot by it.
  uint32_t keep = generation;
  *this = TweenRecord{};
  generation = keep;
  state = TweenState::Alive;
  property = def.property;
  value = def.value;
  target = def.target;
  rotateMode = def.rotateMode;
  duration = std::isfinite(def.duration) ? def.duration : 0.0f;
  std::copy(def.end, def.end + 4, end);
  get = std::move(def.get);
  set = std::move(def.set);
  shake.strength = def.shakeStrength;
  shake.vibrato = def.shakeVibrato;
  shake.randomness = def.shakeRandomness;
  shake.fadeOut = def.shakeFadeOut;
  // Vibrato counts segments per second: 10 over 0.5 s gives 5. There are at least 2, so that one
  // point lies between the two resting ends.
  shake.segments = std::max(2, int(float(std::max(def.shakeVibrato, 0)) * std::max(duration, 0.0f)));
  // Xorshift never leaves 0, so the lowest bit is forced on.
  shake.seed = seed | 1u;
}

// Emptying the functions releases whatever they captured while the slot lies free.
void TweenRecord::Clear() {
  get = nullptr;
  set = nullptr;
  onUpdate = nullptr;
  onComplete = nullptr;
  state = TweenState::Free;
}

bool TweenRecord::TargetAlive() const { return !target || ObjectRegistry::Find(target) != nullptr; }

// The cast is unchecked, so call this only for properties other than Custom, whose target may be
// any Object.
Transform* TweenRecord::TargetTransform() const { return static_cast<Transform*>(ObjectRegistry::Find(target)); }

TweenRecord::Progress TweenRecord::Advance(float dt) {
  // Written this way round so that NaN is caught along with negative steps.
  if (!(dt >= 0.0f)) dt = 0.0f;
  if (!started) {
    if (delayLeft > 0.0f) {
      delayLeft -= dt;
      if (delayLeft > 0.0f) return Progress::Waiting;
      // With 0.1 s of delay left, a step of 0.25 s leaves -0.15, so the tween moves by 0.15 s.
      dt = -delayLeft;  // the part of the step past the delay counts
      delayLeft = 0.0f;
    }
    Begin();
  }
  const int64_t total = LoopCount();
  if (duration <= 0.0f) {
    JumpToEnd();
    return Progress::Ended;
  }
  elapsed += dt;
  if (elapsed >= duration) {
    // A long step may finish several loops: 1.2 s elapsed at a duration of 0.5 s passes 2 and
    // leaves 0.2 s.
    int64_t passed = std::max<int64_t>(1, int64_t(elapsed / duration));
    if (total > 0 && loopsDone + passed >= total) {
      JumpToEnd();
      return Progress::Ended;
    }
    loopsDone += passed;
    elapsed = std::clamp(elapsed - float(passed) * duration, 0.0f, duration);
    if (loopType == LoopType::Incremental) AddLoops(passed);
  }
  Apply(elapsed / duration, loopsDone);
  return Progress::Moved;
}

// Runs after the delay, not at set-up, so the tween leaves from wherever its target is by then.
void TweenRecord::Begin() {
  started = true;
  delayLeft = 0.0f;
  float now[4] = {0, 0, 0, 0};
  Read(now);
  std::copy(now, now + 4, from);
  if (property == TweenProperty::ShakePosition) {
    std::copy(now, now + 4, to);
    ResetShake();
    return;
  }
  if (property == TweenProperty::LookAt) {
    Transform* t = TargetTransform();
    Vector3 dir = V3(end) - (t ? t->position() : Vector3::zero());
    // A target already at the point gives no direction to look in, so it keeps its rotation.
    Put(to, dir.sqrMagnitude() > 1e-12f ? Quaternion::LookRotation(dir) : Q(now));
  } else if (value == TweenValue::Quaternion) {
    Put(to, relative ? (Q(now) * Q(end)).normalized() : Q(end).normalized());
  } else {
    const int n = Components(value);
    for (int i = 0; i < n; ++i) {
      float d = relative ? end[i] : end[i] - now[i];
      // The short way round; exactly ±180 keeps its sign so a half turn goes the way it is given.
      if (value == TweenValue::Euler && !relative && rotateMode == RotateMode::Fast) {
        // From 10 to 350 degrees the difference is 340, which becomes -20, and the tween ends at
        // -10.
        d = std::fmod(d, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        if (d < -180.0f) d += 360.0f;
      }
      change[i] = d;
      to[i] = now[i] + d;
    }
    // Keep the given end exactly where the short way did not change it.
    if (!relative)
      for (int i = 0; i < n; ++i)
        if (change[i] == end[i] - now[i]) to[i] = end[i];
  }
}

void TweenRecord::JumpToEnd() {
  if (!started) Begin();
  const int64_t total = LoopCount();
  // Loops count from 0, so 3 loops end in loop 2. An endless tween finishes the loop it is in.
  const int64_t last = total > 0 ? total - 1 : loopsDone;
  // Loops skipped by the jump must still add their change: 0 to 10 over 3 loops becomes 20 to 30
  // before the last value is written.
  if (loopType == LoopType::Incremental && last > loopsDone) AddLoops(last - loopsDone);
  loopsDone = last;
  elapsed = duration;
  Apply(1.0f, last);
}

void TweenRecord::AddLoops(int64_t count) {
  if (property == TweenProperty::ShakePosition || count <= 0) return;
  if (value == TweenValue::Quaternion) {
    // The turn that carries from onto to is one loop's change; raised to count, it moves both ends
    // on together.
    Quaternion step = Power((Q(to) * Quaternion::Inverse(Q(from))).normalized(), count);
    Put(from, (step * Q(from)).normalized());
    Put(to, (step * Q(to)).normalized());
    return;
  }
  const int n = Components(value);
  for (int i = 0; i < n; ++i) {
    float shift = change[i] * float(count);
    from[i] += shift;
    to[i] += shift;
  }
}

void TweenRecord::Apply(float u, int64_t loop) {
  // Odd Yoyo loops run the share from 1 down to 0 before easing, so the way back retraces the same
  // curve. Two loops therefore end at the start value.
  const bool backwards = loopType == LoopType::Yoyo && (loop & 1);
  const float e = Easing::Evaluate(ease, backwards ? 1.0f - u : u);
  float v[4] = {0, 0, 0, 0};
  if (property == TweenProperty::ShakePosition) {
    Put(v, V3(from) + ShakeOffset(e));
  } else if (value == TweenValue::Quaternion) {
    Put(v, SlerpUnclamped(Q(from), Q(to), e));
  } else {
    const int n = Components(value);
    for (int i = 0; i < n; ++i) v[i] = from[i] * (1.0f - e) + to[i] * e;  // exact at e = 0 and 1
  }
  Write(v);
}

// Leaves out untouched when there is no getter or the Transform is gone, so the caller must fill
// it first, as Begin does with zeros.
void TweenRecord::Read(float* out) const {
  if (property == TweenProperty::Custom) {
    if (get) get(out);
    return;
  }
  Transform* t = TargetTransform();
  if (!t) return;
  switch (property) {
    case TweenProperty::Position: Put(out, t->position()); break;
    case TweenProperty::LocalPosition:
    case TweenProperty::ShakePosition: Put(out, t->localPosition()); break;
    case TweenProperty::Rotation:
      if (value == TweenValue::Euler) Put(out, t->eulerAngles());
      else Put(out, t->rotation());
      break;
    case TweenProperty::LocalRotation:
      if (value == TweenValue::Euler) Put(out, t->localEulerAngles());
      else Put(out, t->localRotation());
      break;
    case TweenProperty::LocalScale: Put(out, t->localScale()); break;
    case TweenProperty::LookAt: Put(out, t->rotation()); break;
    case TweenProperty::Custom: break;
  }
}

// Must use the same space and form for each property as Read, or the tween would jump on its first
// step.
void TweenRecord::Write(const float* v) const {
  if (property == TweenProperty::Custom) {
    if (set) set(v);
    return;
  }
  Transform* t = TargetTransform();
  if (!t) return;
  switch (property) {
    case TweenProperty::Position: t->SetPosition(V3(v)); break;
    case TweenProperty::LocalPosition:
    case TweenProperty::ShakePosition: t->SetLocalPosition(V3(v)); break;
    case TweenProperty::Rotation:
      t->SetRotation(value == TweenValue::Euler ? Quaternion::Euler(V3(v)) : Q(v));
      break;
    case TweenProperty::LocalRotation:
      t->SetLocalRotation(value == TweenValue::Euler ? Quaternion::Euler(V3(v)) : Q(v));
      break;
    case TweenProperty::LocalScale: t->SetLocalScale(V3(v)); break;
    case TweenProperty::LookAt: t->SetRotation(Q(v)); break;
    case TweenProperty::Custom: break;
  }
}

// ---- shake ------------------------------------------------------------------------------------

float TweenRecord::Random01() {
  uint32_t x = shake.rng;  // xorshift32: cheap, and the same seed gives the same shake
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  shake.rng = x;
  // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
  return float(x >> 8) * (1.0f / 16777216.0f);
}

void TweenRecord::ResetShake() {
  shake.rng = shake.seed;
  shake.segment = 0;
  shake.a = Vector3::zero();
  shake.dir = Vector3::zero();
  // The direction must be zero by now, as that marks the first point. From here on, a is point
  // `segment` of the chain and b the one after it.
  shake.b = NextShakePoint(1);
}

// Point k of the chain: each direction turns back on the last one, scattered by up to
// `randomness` degrees, and stays in the axes that have a strength.
Vector3 TweenRecord::NextShakePoint(int k) {
  const int n = shake.segments;
  // The last point is the resting position, so the shake settles there.
  if (k >= n) return Vector3::zero();
  const Vector3 s = shake.strength;
  const Vector3 mask{s.x != 0.0f ? 1.0f : 0.0f, s.y != 0.0f ? 1.0f : 0.0f, s.z != 0.0f ? 1.0f : 0.0f};
  auto randomUnit = [&] {
    // An even height z and an even angle phi spread the directions evenly over the sphere.
    float z = Random01() * 2.0f - 1.0f, phi = Random01() * 2.0f * Mathf::PI, r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3{r * std::cos(phi), r * std::sin(phi), z};
  };
  Vector3 dir;
  if (shake.dir.sqrMagnitude() == 0.0f) {
    dir = Vector3::Scale(randomUnit(), mask).normalized();
  } else {
    Vector3 back = -shake.dir;
    Vector3 axis = Vector3::Cross(back, randomUnit()).normalized();
    // A random vector parallel to back gives no axis, so up stands in.
    if (axis.sqrMagnitude() == 0.0f) axis = Vector3::Cross(back, Vector3::up()).normalized();
    float degrees = (Random01() * 2.0f - 1.0f) * shake.randomness;
    dir = Vector3::Scale(Quaternion::AngleAxis(degrees, axis) * back, mask).normalized();
    // The mask can remove the whole direction; turning straight back keeps it nonzero, so it isn't
    // taken for a first point.
    if (dir.sqrMagnitude() == 0.0f) dir = back;
  }
  shake.dir = dir;
  // With 5 segments the sizes fall 0.8, 0.6, 0.4, 0.2.
  float size = shake.fadeOut ? float(n - k) / float(n) : 1.0f;
  return Vector3::Scale(dir, s) * size;
}

Vector3 TweenRecord::ShakeOffset(float p) {
  p = Mathf::Clamp01(p);
  if (p >= 1.0f) return Vector3::zero();
  const int n = shake.segments;
  float s = p * float(n);
  // Rounding could lift s to n, one past the last segment.
  int i = std::min(int(s), n - 1);
  if (i < shake.segment) ResetShake();  // went back (a loop restarted): replay the chain
  // Each point depends on the one before and on the generator's state, so a long step must still
  // make every point between.
  while (shake.segment < i) {
    ++shake.segment;
    shake.a = shake.b;
    shake.b = NextShakePoint(shake.segment + 1);
  }
  // With 5 segments, p = 0.5 gives s = 2.5: halfway from point 2 to point 3.
  return shake.a + (shake.b - shake.a) * (s - float(i));
}

}  // namespace wb
