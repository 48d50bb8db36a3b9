/*
 * Resets the bolt for another shot by parking its explosion, switching it off and restoring the
 * base arrow state; switching the explosion on also plays its sound.
 */
#include "bosses/EnemyBallistaWeapon.h"

#include "bosses/RangedAttack.h"
#include "interface/SoundManager.h"

namespace wb {

void EnemyBallistaWeapon::ResetMe() {
  RangedAttack::ParkExplosion(ExplosionParticle, ExplosionParticleParent);
  OnOffExplosionParticle(false);
  ResetMySelf();
}

void EnemyBallistaWeapon::OnOffExplosionParticle(bool value) {
  // Without effects the sound is skipped too.
  if (ExplosionParticle.empty()) return;
  RangedAttack::SwitchExplosion(ExplosionParticle, transform(), value);
  if (value && SoundManager::instance) SoundManager::instance->PlayExplosionSound(ExplosionSound);
}

}  // namespace wb
