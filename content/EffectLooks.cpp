/*
 * Particle looks are written as small functions that set fields on a ParticleSystem, and Register
 * files each one under its name. Add attaches a new system to an object and passes the name on, so
 * the recipe reaches the system through the look bank and is not called from Add. The looks fall
 * into two groups: those that start with OneShot burst once and stop, while the others only set an
 * emission rate and run as streams. A recipe writes only the fields it cares about, so whatever it
 * leaves out keeps the system's own default. Callers may change fields on the system Add returns.
 */
#include "content/EffectLooks.h"

#include "platform/Effects.h"
#include "platform/Scene.h"

namespace wb {

namespace {

// One-shot effects burst once in world space, so they stay where they went off.
void OneShot(ParticleSystem& ps, float duration, int count) {
  // The continuous rate has to be zeroed as well as the loop: with a rate left over, the system
  // would keep dribbling particles for the whole duration on top of the burst. The single burst
  // entry reads as time 0, `count` particles, so everything leaves in the first moment.
  ps.main.loop = false;
  ps.main.duration = duration;
  ps.main.simulationSpace = ParticleSimulationSpace::World;
  ps.emission.rateOverTime = 0;
  ps.emission.bursts = {{0, count}};
}
// Every look that calls this passes an end colour with alpha 0, so its particles have faded out by
// the time they expire instead of popping away.
void Fade(ParticleSystem& ps, Color end) {
  ps.colorOverLifetime.enabled = true;
  ps.colorOverLifetime.end = end;
}
// `end` is the size at the end of a particle's life relative to its start, so despite the name a
// value below 1 shrinks it: Smoke passes 2 and doubles, Fire passes 0.2 and dwindles.
void Grow(ParticleSystem& ps, float end) {
  ps.sizeOverLifetime.enabled = true;
  ps.sizeOverLifetime.end = end;
}

void Explosion(ParticleSystem& ps) {
  OneShot(ps, 1, 40);
  ps.main.startLifetime = {0.4f, 0.9f};
  ps.main.startSpeed = {3, 8};
  ps.main.startSize = {0.4f, 1.2f};
  ps.main.startColor = {{1, 0.85f, 0.3f}, {1, 0.35f, 0.05f}};
  ps.shape.shapeType = ParticleShape::Sphere;
  ps.shape.radius = 0.3f;
  Fade(ps, {0.3f, 0.3f, 0.3f, 0});
  Grow(ps, 1.6f);
}

void Blood(ParticleSystem& ps) {
  OneShot(ps, 0.5f, 25);
  ps.main.startLifetime = {0.4f, 0.8f};
  ps.main.startSpeed = {1.5f, 4};
  ps.main.startSize = {0.05f, 0.15f};
  ps.main.startColor = {{0.55f, 0, 0}, {0.8f, 0.05f, 0.05f}};
  ps.main.gravityModifier = 1;
  ps.shape.angle = 35;
  ps.shape.radius = 0.05f;
  ps.sprite = ParticleSprite::Droplet;
}

void Sparks(ParticleSystem& ps) {
  OneShot(ps, 0.3f, 20);
  ps.main.startLifetime = {0.2f, 0.5f};
  ps.main.startSpeed = {4, 9};
  ps.main.startSize = {0.03f, 0.08f};
  ps.main.startColor = {{1, 0.95f, 0.6f}, {1, 0.7f, 0.2f}};
  ps.main.gravityModifier = 0.5f;
  ps.shape.angle = 45;
  ps.shape.radius = 0.05f;
  Fade(ps, {1, 0.4f, 0, 0});
  ps.sprite = ParticleSprite::Streak;
  ps.additive = true;
}

// The speeds here suit a burst in the open. The score screen lowers startSpeed on its own copy
// after Add, so a change to this range does not reach that burst.
void Coins(ParticleSystem& ps) {
  OneShot(ps, 1, 20);
  ps.main.startLifetime = {0.8f, 1.4f};
  ps.main.startSpeed = {3, 6};
  ps.main.startSize = {0.15f, 0.25f};
  ps.main.startColor = Color{1, 0.8f, 0.1f};
  ps.main.gravityModifier = 1;
  ps.shape.angle = 30;
  ps.shape.radius = 0.1f;
  ps.sprite = ParticleSprite::Coin;
  ps.material.texture = "coin";  // on the interface, the coin icon itself
}

void WaterSplash(ParticleSystem& ps) {
  OneShot(ps, 0.5f, 30);
  ps.main.startLifetime = {0.5f, 1};
  ps.main.startSpeed = {2, 5};
  ps.main.startSize = {0.08f, 0.2f};
  ps.main.startColor = Color{0.6f, 0.8f, 1, 0.8f};
  ps.main.gravityModifier = 1;
  ps.shape.angle = 20;
  ps.shape.radius = 0.2f;
  Fade(ps, {1, 1, 1, 0});
  ps.sprite = ParticleSprite::Droplet;
}

void Confetti(ParticleSystem& ps) {
  OneShot(ps, 2, 80);
  ps.main.startLifetime = {2, 3};
  ps.main.startSpeed = {4, 8};
  ps.main.startSize = {0.05f, 0.12f};
  ps.main.startColor = {{1, 0.2f, 0.4f}, {0.2f, 0.6f, 1}};  // the sprite gives each piece its own hue
  ps.main.gravityModifier = 0.3f;
  ps.shape.angle = 30;
  ps.shape.radius = 0.2f;
  ps.sprite = ParticleSprite::Confetti;
}

// No OneShot here, so loop, duration and simulation space stay at their defaults. At 8 particles a
// second living 1.5 to 3 seconds, about 12 to 24 are alive at once. The slightly negative gravity
// is what makes them drift upwards.
void Smoke(ParticleSystem& ps) {
  ps.main.startLifetime = {1.5f, 3};
  ps.main.startSpeed = {0.3f, 1};
  ps.main.startSize = {0.5f, 1.5f};
  ps.main.startColor = Color{0.4f, 0.4f, 0.4f, 0.6f};
  ps.main.gravityModifier = -0.05f;
  ps.emission.rateOverTime = 8;
  ps.shape.angle = 15;
  ps.shape.radius = 0.2f;
  Fade(ps, {1, 1, 1, 0});
  Grow(ps, 2);
}

// The high rate makes up for the short lives: 30 a second for 0.4 to 0.8 seconds keeps roughly 12
// to 24 flames alive, about as many as Smoke has puffs.
void Fire(ParticleSystem& ps) {
  ps.main.startLifetime = {0.4f, 0.8f};
  ps.main.startSpeed = {1, 2.5f};
  ps.main.startSize = {0.2f, 0.5f};
  ps.main.startColor = {{1, 0.75f, 0.2f}, {1, 0.4f, 0.05f}};
  ps.main.gravityModifier = -0.2f;
  ps.emission.rateOverTime = 30;
  ps.shape.angle = 10;
  ps.shape.radius = 0.15f;
  Fade(ps, {1, 0.1f, 0, 0});
  Grow(ps, 0.2f);
  ps.additive = true;
}

void Poison(ParticleSystem& ps) {
  ps.main.startLifetime = {0.8f, 1.5f};
  ps.main.startSpeed = {0.3f, 0.8f};
  ps.main.startSize = {0.1f, 0.3f};
  ps.main.startColor = Color{0.3f, 0.9f, 0.2f, 0.8f};
  ps.emission.rateOverTime = 15;
  ps.shape.shapeType = ParticleShape::Sphere;
  ps.shape.radius = 0.2f;
  Fade(ps, {1, 1, 1, 0});
}

// Lives of 0.1 to 0.3 seconds at 40 a second leave only about 4 to 12 streaks at a time, so the
// picture changes constantly and flickers without a fade.
void Lightning(ParticleSystem& ps) {
  ps.main.startLifetime = {0.1f, 0.3f};
  ps.main.startSpeed = {0.5f, 2};
  ps.main.startSize = {0.1f, 0.3f};
  ps.main.startColor = {{0.6f, 0.8f, 1}, {1, 1, 1}};
  ps.emission.rateOverTime = 40;
  ps.shape.shapeType = ParticleShape::Sphere;
  ps.shape.radius = 0.3f;
  ps.sprite = ParticleSprite::Streak;
  ps.additive = true;
}

void Dust(ParticleSystem& ps) {
  OneShot(ps, 0.5f, 15);
  ps.main.startLifetime = {0.6f, 1.2f};
  ps.main.startSpeed = {0.5f, 2};
  ps.main.startSize = {0.3f, 0.8f};
  ps.main.startColor = Color{0.6f, 0.5f, 0.4f, 0.6f};
  ps.shape.shapeType = ParticleShape::Hemisphere;
  ps.shape.radius = 0.3f;
  Fade(ps, {1, 1, 1, 0});
  Grow(ps, 1.5f);
}

}  // namespace

void EffectLooks::Register() {
  ParticleLooks::Register(kExplosion, Explosion);
  ParticleLooks::Register(kBlood, Blood);
  ParticleLooks::Register(kSparks, Sparks);
  ParticleLooks::Register(kCoins, Coins);
  ParticleLooks::Register(kWaterSplash, WaterSplash);
  ParticleLooks::Register(kConfetti, Confetti);
  ParticleLooks::Register(kSmoke, Smoke);
  ParticleLooks::Register(kFire, Fire);
  ParticleLooks::Register(kPoison, Poison);
  ParticleLooks::Register(kLightning, Lightning);
  ParticleLooks::Register(kDust, Dust);
}

ParticleSystem& EffectLooks::Add(GameObject& on, const char* look) {
  // The static's initialiser runs Register once, on the first call, even if RegisterGame already
  // did. A different look filed under one of these names before that first call is therefore
  // replaced by it.
  [[maybe_unused]] static const bool registered = (Register(), true);
  // A null look is passed on as an empty name, never as a null pointer.
  return on.AddComponent<ParticleSystem>(look ? look : "");
}

}  // namespace wb
