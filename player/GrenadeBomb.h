#pragma once
// GrenadeBomb: one of a grenade arrow's two bomblets (a component, not a projectile). Thrown from
// where the arrow landed, it rolls with a damage zone (collider_, with a GrenadeBombTrigger) that
// opens around it and hurts the enemies it meets, then it blasts, throwing the bodies around.

#include <vector>

#include "platform/Scene.h"

namespace wb {

class AudioSource;
class Collider;
class GrenadeArrow;
class ParticleSystem;
class Rigidbody;
class TrailRenderer;

class GrenadeBomb : public Component {
  WB_COMPONENT(GrenadeBomb)
 public:
  static constexpr float kThrowScale = 0.18453f;  // its size once thrown
  static constexpr float kThrowForce = 100;
  static constexpr float kZoneScale = 5;
  static constexpr float kSearchRadius = 2;

  Ref<Rigidbody> rig;
  Ref<Collider> NonTriggerCollider;  // what it rolls on
  Ref<Collider> collider_;           // its damage zone, a trigger
  int layer_ = ~0;                   // layers its blast pushes
  RoutineHandle GrenadeCor;
  Ref<Transform> ExplosionParticleParent;
  std::vector<Ref<ParticleSystem>> ExplosionParticle;  // may be empty
  Ref<AudioSource> AS;               // its explosion sound
  Ref<TrailRenderer> Trail;

  void ThrowGrenade(GrenadeArrow& arrow, float time);
  void ResetExplostionParticle();

 private:
  void ExplosionEffect(bool value);
  Routine Throw(Ref<GrenadeArrow> arrow, float time);
};

}  // namespace wb
