#include "platform/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace wb {

namespace {
constexpr float kGravity = 9.81f;  // m/s²; effects only need it to look right
float Draw(Rng& rng, FloatRange r) { return r.min == r.max ? r.min : rng.Range(r.min, r.max); }
Color Draw(Rng& rng, const ColorRange& r) { return r.min == r.max ? r.min : Color::Lerp(r.min, r.max, rng.value()); }
}  // namespace

// ---- presets ----------------------------------------------------------------------------------

void ParticleSystem::ApplyPreset(ParticlePreset kind) {
  preset = kind;
  main = MainModule{};
  emission = EmissionModule{};
  shape = ShapeModule{};
  colorOverLifetime = ColorOverLifetimeModule{};
  sizeOverLifetime = SizeOverLifetimeModule{};
  // One-shot effects burst once in world space, so they stay where they went off.
  auto oneShot = [&](float duration, int count) {
    main.loop = false;
    main.duration = duration;
    main.simulationSpace = ParticleSimulationSpace::World;
    emission.rateOverTime = 0;
    emission.bursts = {{0, count}};
  };
  auto fade = [&](Color end) {
    colorOverLifetime.enabled = true;
    colorOverLifetime.end = end;
  };
  auto grow = [&](float end) {
    sizeOverLifetime.enabled = true;
    sizeOverLifetime.end = end;
  };
  switch (kind) {
    case ParticlePreset::None: break;
    case ParticlePreset::Explosion:
      oneShot(1, 40);
      main.startLifetime = {0.4f, 0.9f};
      main.startSpeed = {3, 8};
      main.startSize = {0.4f, 1.2f};
      main.startColor = {{1, 0.85f, 0.3f}, {1, 0.35f, 0.05f}};
      shape.shapeType = ParticleShape::Sphere;
      shape.radius = 0.3f;
      fade({0.3f, 0.3f, 0.3f, 0});
      grow(1.6f);
      break;
    case ParticlePreset::Blood:
      oneShot(0.5f, 25);
      main.startLifetime = {0.4f, 0.8f};
      main.startSpeed = {1.5f, 4};
      main.startSize = {0.05f, 0.15f};
      main.startColor = {{0.55f, 0, 0}, {0.8f, 0.05f, 0.05f}};
      main.gravityModifier = 1;
      shape.angle = 35;
      shape.radius = 0.05f;
      break;
    case ParticlePreset::Sparks:
      oneShot(0.3f, 20);
      main.startLifetime = {0.2f, 0.5f};
      main.startSpeed = {4, 9};
      main.startSize = {0.03f, 0.08f};
      main.startColor = {{1, 0.95f, 0.6f}, {1, 0.7f, 0.2f}};
      main.gravityModifier = 0.5f;
      shape.angle = 45;
      shape.radius = 0.05f;
      fade({1, 0.4f, 0, 0});
      break;
    case ParticlePreset::Coins:
      oneShot(1, 20);
      main.startLifetime = {0.8f, 1.4f};
      main.startSpeed = {3, 6};
      main.startSize = {0.15f, 0.25f};
      main.startColor = Color{1, 0.8f, 0.1f};
      main.gravityModifier = 1;
      shape.angle = 30;
      shape.radius = 0.1f;
      break;
    case ParticlePreset::WaterSplash:
      oneShot(0.5f, 30);
      main.startLifetime = {0.5f, 1};
      main.startSpeed = {2, 5};
      main.startSize = {0.08f, 0.2f};
      main.startColor = Color{0.6f, 0.8f, 1, 0.8f};
      main.gravityModifier = 1;
      shape.angle = 20;
      shape.radius = 0.2f;
      fade({1, 1, 1, 0});
      break;
    case ParticlePreset::Confetti:
      oneShot(2, 80);
      main.startLifetime = {2, 3};
      main.startSpeed = {4, 8};
      main.startSize = {0.05f, 0.12f};
      main.startColor = {{1, 0.2f, 0.4f}, {0.2f, 0.6f, 1}};  // the renderer gives each piece its own hue
      main.gravityModifier = 0.3f;
      shape.angle = 30;
      shape.radius = 0.2f;
      break;
    case ParticlePreset::Smoke:
      main.startLifetime = {1.5f, 3};
      main.startSpeed = {0.3f, 1};
      main.startSize = {0.5f, 1.5f};
      main.startColor = Color{0.4f, 0.4f, 0.4f, 0.6f};
      main.gravityModifier = -0.05f;
      emission.rateOverTime = 8;
      shape.angle = 15;
      shape.radius = 0.2f;
      fade({1, 1, 1, 0});
      grow(2);
      break;
    case ParticlePreset::Fire:
      main.startLifetime = {0.4f, 0.8f};
      main.startSpeed = {1, 2.5f};
      main.startSize = {0.2f, 0.5f};
      main.startColor = {{1, 0.75f, 0.2f}, {1, 0.4f, 0.05f}};
      main.gravityModifier = -0.2f;
      emission.rateOverTime = 30;
      shape.angle = 10;
      shape.radius = 0.15f;
      fade({1, 0.1f, 0, 0});
      grow(0.2f);
      break;
    case ParticlePreset::Poison:
      main.startLifetime = {0.8f, 1.5f};
      main.startSpeed = {0.3f, 0.8f};
      main.startSize = {0.1f, 0.3f};
      main.startColor = Color{0.3f, 0.9f, 0.2f, 0.8f};
      emission.rateOverTime = 15;
      shape.shapeType = ParticleShape::Sphere;
      shape.radius = 0.2f;
      fade({1, 1, 1, 0});
      break;
    case ParticlePreset::Lightning:
      main.startLifetime = {0.1f, 0.3f};
      main.startSpeed = {0.5f, 2};
      main.startSize = {0.1f, 0.3f};
      main.startColor = {{0.6f, 0.8f, 1}, {1, 1, 1}};
      emission.rateOverTime = 40;
      shape.shapeType = ParticleShape::Sphere;
      shape.radius = 0.3f;
      break;
    case ParticlePreset::Dust:
      oneShot(0.5f, 15);
      main.startLifetime = {0.6f, 1.2f};
      main.startSpeed = {0.5f, 2};
      main.startSize = {0.3f, 0.8f};
      main.startColor = Color{0.6f, 0.5f, 0.4f, 0.6f};
      shape.shapeType = ParticleShape::Hemisphere;
      shape.radius = 0.3f;
      fade({1, 1, 1, 0});
      grow(1.5f);
      break;
    case ParticlePreset::Trail:
      main.startLifetime = {0.2f, 0.4f};
      main.startSpeed = 0;
      main.startSize = {0.05f, 0.1f};
      main.simulationSpace = ParticleSimulationSpace::World;
      emission.rateOverTime = 40;
      shape.shapeType = ParticleShape::Sphere;
      shape.radius = 0.02f;
      fade({1, 1, 1, 0});
      break;
  }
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
    if (playing_) return;
  }
  if (playing_) return;
  playing_ = emitting_ = true;
  cycleTime_ = 0;
  delayLeft_ = std::max(0.0f, main.startDelay);
  emitCarry_ = 0;
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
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
        float tilt = Mathf::Clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad * (radius > 0 ? rim : std::sqrt(rng_.value()));
        pos = {disc.x * radius, disc.y * radius, 0};
        dir = {std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around), std::cos(tilt)};
        break;
      }
      case ParticleShape::Sphere:
      case ParticleShape::Hemisphere: {
        Vector3 p = rng_.insideUnitSphere();
        if (shape.shapeType == ParticleShape::Hemisphere) p.z = std::fabs(p.z);
        dir = p.sqrMagnitude() > 1e-10f ? p.normalized() : Vector3::forward();
        pos = p * radius;
        break;
      }
    }
  }
  Particle q;
  float speed = Draw(rng_, main.startSpeed);
  if (main.simulationSpace == ParticleSimulationSpace::World) {
    q.position = transform().TransformPoint(pos);
    q.velocity = transform().rotation() * dir * speed;
  } else {
    q.position = pos;
    q.velocity = dir * speed;
  }
  q.startColor = q.color = Draw(rng_, main.startColor);
  q.startSize = q.size = std::max(0.0f, Draw(rng_, main.startSize));
  q.age = 0;
  q.lifetime = std::max(1e-3f, Draw(rng_, main.startLifetime));
  if (q.position.IsFinite() && q.velocity.IsFinite()) particles_.push_back(q);
}

void ParticleSystem::EmitBurstsIn(float from, float to, bool inclusiveEnd) {
  for (const ParticleBurst& b : emission.bursts) {
    float t = std::min(b.time, main.duration);
    if (t >= from && (t < to || (inclusiveEnd && t <= to))) Emit(b.count);
  }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return main.simulationSpace == ParticleSimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

void ParticleSystem::Step(float dt) {
  if (paused_ || !(dt > 0) || !std::isfinite(dt)) return;

  Vector3 g{0, -kGravity * main.gravityModifier, 0};
  if (main.simulationSpace == ParticleSimulationSpace::Local && main.gravityModifier != 0)
    g = transform().InverseTransformDirection(g);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    float t = p.age / p.lifetime;
    p.color = colorOverLifetime.enabled ? p.startColor * Color::Lerp(Color::white(), colorOverLifetime.end, t) : p.startColor;
    p.size = sizeOverLifetime.enabled ? p.startSize * Mathf::LerpUnclamped(1, sizeOverLifetime.end, t) : p.startSize;
    ++i;
  }

  float left = dt;
  if (emitting_ && delayLeft_ > 0) {
    float used = std::min(delayLeft_, left);
    delayLeft_ -= used;
    left -= used;
  }
  const float duration = std::max(main.duration, 0.01f);
  while (emitting_ && left > 0) {
    float span = std::min(left, duration - cycleTime_);
    float end = cycleTime_ + span;
    bool cycleEnds = end >= duration - 1e-6f;
    if (emission.enabled) {
      EmitBurstsIn(cycleTime_, end, cycleEnds);
      float rate = std::isfinite(emission.rateOverTime) ? std::max(0.0f, emission.rateOverTime) : 0.0f;
      emitCarry_ += rate * span;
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
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace wb
