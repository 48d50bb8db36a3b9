#pragma once
// EnemyBallistaWeapon: the ballista buffalo's bolt. It flies by physics; at the gate it explodes.

#include <vector>

#include "player/ArrowInfo.h"

namespace wb {

class AudioSource;
class ParticleSystem;

class EnemyBallistaWeapon : public ArrowInfo {
  WB_COMPONENT(EnemyBallistaWeapon)
 public:
  Ref<Transform> ExplosionParticleParent;
  std::vector<Ref<ParticleSystem>> ExplosionParticle;
  Ref<AudioSource> ExplosionSound;

  void ResetArrow() override { ResetMe(); }
  void ResetMe();
  void OnOffExplosionParticle(bool value);
};

}  // namespace wb
