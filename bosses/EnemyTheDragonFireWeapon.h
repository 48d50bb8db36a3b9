#pragma once
// EnemyTheDragonFireWeapon: a dragon's fireball. Its fire handler carries it along a nearly flat
// curve to the gate point; the gate area takes its damage. Player arrows cannot stop it.

#include <vector>

#include "player/ArrowInfo.h"

namespace wb {

class AudioSource;
class EnemyTheDragonBoss;
class ParticleSystem;

class EnemyTheDragonFireWeapon : public ArrowInfo {
  WB_COMPONENT(EnemyTheDragonFireWeapon)
 public:
  Ref<Transform> ExplosionParticleParent;
  std::vector<Ref<ParticleSystem>> ExplosionParticle;        // only ever switched off
  std::vector<Ref<ParticleSystem>> MidAirExplosionParticle;  // only ever switched off
  Ref<AudioSource> ExplosionSound;
  Ref<EnemyTheDragonBoss> ETDB;

  void ResetArrow() override { ResetMe(); }
  void ResetMe();
};

}  // namespace wb
