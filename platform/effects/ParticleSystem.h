#pragma once
// ParticleSystem: emits, moves and ages particles; the renderer draws them as camera-facing
// sprites styled by `sprite`. The simulation runs headless in the Render phase with the frame's
// scaled time (or unscaled, if asked), so tests can count particles and a paused game freezes
// its effects.
//
// Playback follows the usual engine rules: Play starts (or resumes) emitting; Stop ends emission
// at once but lets live particles finish unless asked to clear them; a system that does not loop
// stops emitting after `duration` and stops playing when its last particle dies. Activating an
// object restarts a system that plays on awake; deactivating it clears the system. Play, Stop,
// Pause and Clear reach the systems on active child objects too unless withChildren is false.
// Each system draws from its own random stream, so effects never shift the game's draws.
// The object's scale always spreads the shape; under `scalingMode` Local it also sizes the
// particles and their speed, so an effect scaled to zero shows nothing and one scaled up grows whole.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/effects/Material.h"
#include "platform/effects/RenderWorld.h"
#include "platform/scene/Component.h"

namespace wb {

// The sprite drawn for each particle: a soft puff, a spinning coin, a spinning confetti piece in
// its own hue, a streak stretched along its velocity (sparks), a droplet.
enum class ParticleSprite { Puff, Coin, Confetti, Streak, Droplet };
enum class ParticleShape { Cone, Sphere, Hemisphere };
enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
// Shape: particles keep their size whatever the scale. Local: the whole effect is scaled by the
// object's own local scale (its largest axis; parents' scales are left out, so an effect looks
// the same on whatever it is attached to): sizes, and the start speed of a world-space particle,
// which keeps the scale it was emitted at.
enum class ParticleScalingMode { Shape, Local };

// A value drawn uniformly from [min, max] for each particle.
struct FloatRange {
  float min = 0, max = 0;
  constexpr FloatRange() = default;
  constexpr FloatRange(float v) : min(v), max(v) {}
  constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};
// A colour between two, drawn for each particle.
struct ColorRange {
  Color min = Color::white(), max = Color::white();
  constexpr ColorRange() = default;
  constexpr ColorRange(Color c) : min(c), max(c) {}
  constexpr ColorRange(Color a, Color b) : min(a), max(b) {}
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 30;  // particles at once
};

struct Particle {
  Vector3 position;    // in the simulation space (local to the object, or world)
  Vector3 velocity;    // metres per second, same space
  Color startColor, color;
  float startSize, size;  // metres: as emitted and as drawn (size includes the scale)
  float age, lifetime;    // seconds
};

class ParticleSystem final : public Component {
  WB_COMPONENT(ParticleSystem)
 public:
  static constexpr int kParticleCap = 20000;  // no system holds more, whatever maxParticles says

  ParticleSystem() = default;
  explicit ParticleSystem(std::string_view lookName) { ApplyLook(lookName); }

  std::string look;         // name of the registered look applied last, "" for none
  ParticleSprite sprite = ParticleSprite::Puff;
  bool additive = false;    // glows: drawn added over the scene, after the blended ones
  bool playOnAwake = true;
  Material material;        // tint over the look; on the interface, `texture` names an atlas
                            // icon drawn for each particle instead of the sprite

  struct MainModule {
    float duration = 5;                 // seconds per cycle
    bool loop = true;
    float startDelay = 0;               // seconds before the first emission after Play
    FloatRange startLifetime = 5;       // seconds
    FloatRange startSpeed = 5;          // metres per second along the emission direction
    FloatRange startSize = 1;           // metres
    ColorRange startColor;
    float gravityModifier = 0;          // times 9.81 m/s² down
    int maxParticles = 1000;            // alive at once; emission past it is dropped
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    ParticleScalingMode scalingMode = ParticleScalingMode::Shape;
    bool useUnscaledTime = false;       // keep going while the game is paused
  } main;
  struct EmissionModule {
    bool enabled = true;                // off: nothing new is emitted, live particles carry on
    float rateOverTime = 10;            // particles per second
    std::vector<ParticleBurst> bursts;
  } emission;
  struct ShapeModule {
    bool enabled = true;                // off: from the object's origin along its forward axis
    ParticleShape shapeType = ParticleShape::Cone;
    float angle = 25;                   // cone: degrees from the forward axis at the rim
    float radius = 1;                   // metres: the cone's base disc, the sphere
  } shape;
  struct ColorOverLifetimeModule {
    bool enabled = false;
    Color end{1, 1, 1, 0};              // multiplies the start colour by the end of life
  } colorOverLifetime;
  struct SizeOverLifetimeModule {
    bool enabled = false;
    float end = 0;                      // multiplies the start size by the end of life
  } sizeOverLifetime;
  uint64_t randomSeed = 0;              // 0: taken from the object, so copies differ

  // Resets the modules, sprite and blending and runs the look registered under that name
  // (ParticleLooks). An unknown name is warned of once and leaves the defaults: a plain stream.
  void ApplyLook(std::string_view name);

  // ---- playback ----
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);  // removes live particles; playback is unchanged
  void Emit(int count);                  // at once, playing or not; the cap still holds

  bool isPlaying() const { return playing_ && !paused_; }
  bool isEmitting() const { return emitting_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  float time() const { return cycleTime_; }  // seconds into the current cycle

  // ---- the particles, for the renderer ----
  int particleCount() const { return int(particles_.size()); }
  std::span<const Particle> particles() const { return particles_; }
  Vector3 WorldPosition(const Particle& p) const;
  float SizeScale() const;  // what sizes are multiplied by under `scalingMode`, >= 0

  // Advances the simulation by dt seconds (RenderWorld calls it in the Render phase).
  void Step(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  void EmitOne();
  void EmitBurstsIn(float from, float to, bool inclusiveEnd);
  std::vector<ParticleSystem*> Targets(bool withChildren);

  std::vector<Particle> particles_;
  Rng rng_;
  bool seeded_ = false;
  bool playing_ = false, emitting_ = false, paused_ = false;
  float cycleTime_ = 0, delayLeft_ = 0, emitCarry_ = 0;
  RenderSlot renderSlot_;
};

}  // namespace wb
