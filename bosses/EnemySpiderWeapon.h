#pragma once
// EnemySpiderWeapon: a spider boss's web ball. It flies by physics and bursts at the gate. A boss
// keeps a hundred and never resets them: a ball comes round again only after a hundred shots.

#include <vector>

#include "player/ArrowInfo.h"

namespace wb {

class AudioSource;
class ParticleSystem;

class EnemySpiderWeapon : public ArrowInfo {
  WB_COMPONENT(EnemySpiderWeapon)
 public:
  std::vector<Ref<ParticleSystem>> ExplosionParticle;
  Ref<Transform> WeaponObject;  // the visible ball, hidden while it is loaded
  Ref<AudioSource> ExplosionSound;

  void OnOffExplosionParticle(bool value);
};

}  // namespace wb
