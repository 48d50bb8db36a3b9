#pragma once
// EnemyCatapultWeapon: the catapult's stone. Its shoot handler carries it along a curved path of
// points (it never flies by physics); the gate area takes its damage and shows its explosion. A
// player arrow that touches it in mid-air blows it up there and sends the catapult to reload.

#include <vector>

#include "player/ArrowInfo.h"

namespace wb {

class AudioSource;
class EnemyCatapultController;
class EnemyCatapultWeaponShootHandler;
class ParticleSystem;

class EnemyCatapultWeapon : public ArrowInfo {
  WB_COMPONENT(EnemyCatapultWeapon)
 public:
  Ref<Transform> ExplosionParticleParent;
  std::vector<Ref<ParticleSystem>> ExplosionParticle;        // at the gate
  std::vector<Ref<ParticleSystem>> MidAirExplosionParticle;  // shot down
  Ref<AudioSource> ExplosionSound;
  Ref<EnemyCatapultController> ECC;
  Ref<EnemyCatapultWeaponShootHandler> ECWSH;
  bool stop = false;  // already hit in mid-air
  RoutineHandle HitInMidAirCor;

  void ResetArrow() override { ResetMe(); }
  void ResetMe();
  void OnOffExplosionParticle(bool value);
  void OnOffMidAirExplosionParticle(bool value);
  void HitInMidAir();
  void OnCollisionEnter(const Collision& collision) override;

 private:
  Routine DelayHitInMidAir();
};

}  // namespace wb
