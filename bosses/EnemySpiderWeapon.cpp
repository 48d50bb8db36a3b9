/*
 * Switches a web ball's burst on or off; a ball with no particles makes no sound either, since the
 * empty list returns first.
 */
#include "bosses/EnemySpiderWeapon.h"

#include "bosses/RangedAttack.h"
#include "interface/SoundManager.h"

namespace wb {

void EnemySpiderWeapon::OnOffExplosionParticle(bool value) {
  if (ExplosionParticle.empty()) return;
  RangedAttack::SwitchExplosion(ExplosionParticle, transform(), value);
  if (value && SoundManager::instance) SoundManager::instance->PlayExplosionSound(ExplosionSound);
}

}  // namespace wb
