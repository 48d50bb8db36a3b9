/*
 * Returns a fireball to its unfired state: explosion back under it, emission off, and its tween
 * paused so that an old flight cannot move it.
 */
#include "bosses/EnemyTheDragonFireWeapon.h"

#include "bosses/RangedAttack.h"
#include "platform/Tween.h"

namespace wb {

void EnemyTheDragonFireWeapon::ResetMe() {
  RangedAttack::ParkExplosion(ExplosionParticle, ExplosionParticleParent);
  RangedAttack::SwitchExplosion(ExplosionParticle, transform(), false);
  ResetMySelf();
  RangedAttack::SwitchEmission(MidAirExplosionParticle, false);
  Tweens::Pause(&transform());
}

}  // namespace wb
