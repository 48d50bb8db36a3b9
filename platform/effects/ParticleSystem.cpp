/*
 * Emits, moves and ages particles as the public modules describe. Play, Stop, Pause and Clear
 * gather their targets and change the state that Step reads: paused_ freezes everything, emitting_
 * lets new particles out, and playing_ lasts until the last particle is gone or Stop ends it. Step
 * first updates the particles already alive, then spends the same dt on the start delay and on
 * emission, where rate and bursts both go through Emit to EmitOne, which applies the cap.
 */
#include "platform/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/Log.h"
#include "platform/effects/ParticleLooks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace wb {

namespace {
constexpr float kGravity = 9.81f;  // m/s²; effects only need it to look right
// Equal ends return at once, so a fixed value uses up no random number.
float Draw(Rng& rng, FloatRange r) { return r.min == r.max ? r.min : rng.Range(r.min, r.max); }
Color Draw(Rng& rng, const ColorRange& r) { return r.min == r.max ? r.min : Color::Lerp(r.min, r.max, rng.value()); }
}  // namespace

// ---- looks ----------------------------------------------------------------------------------

void ParticleSystem::ApplyLook(std::string_view name) {
  look = std::string(name);
  // Defaults come back first so nothing of the previous look's modules lingers. Of the material
  // only the texture is cleared; its colour stays.
  main = MainModule{};
  emission = EmissionModule{};
  shape = ShapeModule{};
  colorOverLifetime = ColorOverLifetimeModule{};
  sizeOverLifetime = SizeOverLifetimeModule{};
  sprite = ParticleSprite::Puff;
  additive = false;
  material.texture.clear();
  if (name.empty()) return;
  if (const ParticleLookSetup* setup = ParticleLooks::Find(name)) {
    (*setup)(*this);
    return;
  }
  static std::set<std::string, std::less<>> warned;
  if (warned.insert(look).second) Log::Warning("no particle look named '" + look + "'");
}

// ---- playback -----------------------------------------------------------------------------------

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
  std::vector<ParticleSystem*> out{this};
  if (withChildren)
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(false))
      if (ps != this) out.push_back(ps);
  return out;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* ps : Targets(withChildren)) ps->PlaySelf();
}
void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  for (ParticleSystem* ps : Targets(withChildren)) ps->StopSelf(behavior);
}
void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* ps : Targets(withChildren)) ps->paused_ = true;
}
void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* ps : Targets(withChildren)) {
    ps->particles_.clear();
    ps->emitCarry_ = 0;
  }
}

void ParticleSystem::PlaySelf() {
  if (paused_) {
    paused_ = false;  // resume where it was
    // A system paused while stopped has nothing to resume, so it falls through and starts a fresh
    // cycle.
    if (playing_) return;
  }
  if (playing_) return;
  playing_ = emitting_ = true;
  cycleTime_ = 0;
  delayLeft_ = std::max(0.0f, main.startDelay);
  emitCarry_ = 0;
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  // Particles left alive still move and age, because Step updates them without looking at
  // playing_.
  playing_ = emitting_ = paused_ = false;
  emitCarry_ = 0;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::OnEnable() {
  RenderWorld::Join(*this);
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  RenderWorld::Leave(*this);
  StopSelf(ParticleStopBehavior::StopEmittingAndClear);
  cycleTime_ = 0;
}

// ---- simulation ---------------------------------------------------------------------------------

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  const int cap = std::clamp(main.maxParticles, 0, kParticleCap);
  if (int(particles_.size()) >= cap) return;
  // Seeding waits for the first emission, so a randomSeed set after construction still counts; a
  // change after that does not restart the stream.
  if (!seeded_) {
    rng_.Seed(randomSeed ? randomSeed : (uint64_t(id().index) << 32) ^ id().generation);
    seeded_ = true;
  }
  Vector3 pos, dir = Vector3::forward();
  if (shape.enabled) {
    const float radius = std::max(0.0f, shape.radius);
    switch (shape.shapeType) {
      case ParticleShape::Cone: {
        // From a disc across the forward axis, leaning outwards with the distance from its centre.
        Vector2 disc = rng_.insideUnitCircle();
        float rim = disc.magnitude();
        float around = rim > 1e-6f ? std::atan2(disc.y, disc.x) : rng_.Range(0.0f, 2 * Mathf::PI);
        // rim runs from 0 at the centre to 1 at the edge, so with angle 25 a particle halfway out
        // leans 12.5°. With no radius a fresh draw replaces it, and the square root favours wide
        // tilts as an evenly filled disc does.
        float tilt = Mathf::Clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad * (radius > 0 ? rim : std::sqrt(rng_.value()));
        pos = {disc.x * radius, disc.y * radius, 0};
        dir = {std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around), std::cos(tilt)};
        break;
      }
      case ParticleShape::Sphere:
      case ParticleShape::Hemisphere: {
        Vector3 p = rng_.insideUnitSphere();
        // Folds the back half of the ball onto the forward side.
        if (shape.shapeType == ParticleShape::Hemisphere) p.z = std::fabs(p.z);
        dir = p.sqrMagnitude() > 1e-10f ? p.normalized() : Vector3::forward();
        pos = p * radius;
        break;
      }
    }
  }
  Particle q;
  float speed = Draw(rng_, main.startSpeed);
  const float scale = SizeScale();
  if (main.simulationSpace == ParticleSimulationSpace::World) {
    // Scaled as a whole: a local particle's speed goes through the object's matrix already.
    q.position = transform().TransformPoint(pos);
    q.velocity = transform().rotation() * dir * (speed * scale);
  } else {
    q.position = pos;
    q.velocity = dir * speed;
  }
  q.startColor = q.color = Draw(rng_, main.startColor);
  q.startSize = std::max(0.0f, Draw(rng_, main.startSize));
  q.size = q.startSize * scale;
  // Step scales only local particles, so a world one must carry its scale in startSize: 0.5 at
  // scale 2 is stored as 1 and stays so if the object is rescaled later.
  if (main.simulationSpace == ParticleSimulationSpace::World) q.startSize = q.size;  // keeps its emission scale
  q.age = 0;
  // The floor keeps Step's age / lifetime from dividing by zero.
  q.lifetime = std::max(1e-3f, Draw(rng_, main.startLifetime));
  // Drops a particle whose position or velocity came out infinite or NaN, for instance from a
  // broken transform.
  if (q.position.IsFinite() && q.velocity.IsFinite()) particles_.push_back(q);
}

void ParticleSystem::EmitBurstsIn(float from, float to, bool inclusiveEnd) {
  for (const ParticleBurst& b : emission.bursts) {
    // A burst set later than the duration is pulled back to the cycle's end. Spans exclude their
    // end so that a burst on the border of two steps fires once; the last span includes it, since
    // the next cycle starts again from 0.
    float t = std::min(b.time, main.duration);
    if (t >= from && (t < to || (inclusiveEnd && t <= to))) Emit(b.count);
  }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return main.simulationSpace == ParticleSimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

float ParticleSystem::SizeScale() const {
  if (main.scalingMode == ParticleScalingMode::Shape) return 1;
  const Vector3 s = transform().localScale();
  const float largest = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return std::isfinite(largest) ? largest : 1.0f;
}

void ParticleSystem::Step(float dt) {
  // Written as !(dt > 0) so that NaN is turned away along with zero and negative steps.
  if (paused_ || !(dt > 0) || !std::isfinite(dt)) return;

  Vector3 g{0, -kGravity * main.gravityModifier, 0};
  // Local velocities turn with the object, so gravity is brought into its space to keep pulling
  // down in the world.
  if (main.simulationSpace == ParticleSimulationSpace::Local && main.gravityModifier != 0)
    g = transform().InverseTransformDirection(g);
  const float scale = main.simulationSpace == ParticleSimulationSpace::Local ? SizeScale() : 1.0f;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and i stays put, so the moved one is updated next. This is
      // cheap but does not keep the particles in order.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    float t = p.age / p.lifetime;
    p.color = colorOverLifetime.enabled ? p.startColor * Color::Lerp(Color::white(), colorOverLifetime.end, t) : p.startColor;
    p.size = scale * (sizeOverLifetime.enabled ? p.startSize * Mathf::LerpUnclamped(1, sizeOverLifetime.end, t) : p.startSize);
    ++i;
  }

  float left = dt;
  // The delay uses up time first and emission gets the remainder: 0.2 s of delay in a 0.5 s step
  // leaves 0.3 s.
  if (emitting_ && delayLeft_ > 0) {
    float used = std::min(delayLeft_, left);
    delayLeft_ -= used;
    left -= used;
  }
  const float duration = std::max(main.duration, 0.01f);
  // Splits a step at cycle ends: with duration 1 and cycleTime_ 0.8, a 0.5 s step runs spans of
  // 0.2 and 0.3, so bursts of both cycles get their turn.
  while (emitting_ && left > 0) {
    float span = std::min(left, duration - cycleTime_);
    float end = cycleTime_ + span;
    bool cycleEnds = end >= duration - 1e-6f;
    if (emission.enabled) {
      EmitBurstsIn(cycleTime_, end, cycleEnds);
      float rate = std::isfinite(emission.rateOverTime) ? std::max(0.0f, emission.rateOverTime) : 0.0f;
      emitCarry_ += rate * span;
      // Whole particles go out and the fraction waits: rate 10 over 0.25 s gives 2.5, so 2 now and
      // 0.5 carried. Capping the carry at 1 drops a backlog instead of releasing it in later
      // steps.
      int n = int(std::min(emitCarry_, float(kParticleCap)));
      emitCarry_ = std::min(emitCarry_ - float(n), 1.0f);
      Emit(n);
    }
    left -= span;
    cycleTime_ = end;
    if (cycleEnds) {
      if (main.loop) {
        cycleTime_ = 0;
      } else {
        emitting_ = false;
        cycleTime_ = duration;
      }
    }
  }
  // Checked after emission, so particles born in the final span keep the system playing until they
  // die.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace wb
