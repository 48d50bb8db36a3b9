/*
 * Walks the dragon into range and starts its attack, leaving the fire itself to a separate
 * handler. Updates move it until it is within the drawn range, then Lock halts it and plays the
 * attack clip at once; the clip's events come back through DragonFire.
 */
#include "bosses/EnemyTheDragonBoss.h"

#include "bosses/EnemyTheDragonBossFireHandler.h"
#include "bosses/EnemyTheDragonFireWeapon.h"
#include "bosses/RangedAttack.h"
#include "enemies/AnimatorController.h"
#include "platform/Tween.h"

namespace wb {

void EnemyTheDragonBoss::Awake() {
  ShootingRange = RangedAttack::DrawRange(MinMyShootingRange, MaxMyShootingRange);
  MyAwake();
  CreateMyWeapons();
}

void EnemyTheDragonBoss::CreateMyWeapons() {
  MyWeapons = RangedAttack::MakeCopies(WeaponPrefab, kFireballs, "EnemyCatapultWeapon");
  // Each fireball gets a link back to its dragon; empty copies and ones without the component are
  // passed over.
  for (const Ref<ArrowInfo>& w : MyWeapons)
    if (auto* fireball = w ? w->GetComponent<EnemyTheDragonFireWeapon>() : nullptr) fireball->ETDB = this;
}

void EnemyTheDragonBoss::IncreaseArrowCount() { MyWeaponsCount = RangedAttack::NextIndex(MyWeaponsCount, MyWeapons.size()); }

ArrowInfo* EnemyTheDragonBoss::GetMyWeapon(bool IncreaseIndex) {
  return RangedAttack::TakeProjectile(MyWeapons, MyWeaponsCount, IncreaseIndex);
}

void EnemyTheDragonBoss::EnemyCatapultrUpdate() {
  // Without an animator controller the whole update is skipped, walking included.
  if (!AC) return;
  MyUpdate();
  if (Locked || dead) return;
  if (Transform* waypoint = Direction) dir = {waypoint->position().x, transform().position().y, waypoint->position().z};
  if (RangedAttack::ReachedStop(*this, ShootingRange, distance)) Lock();
}

void EnemyTheDragonBoss::Lock() {
  RangedAttack::Halt(*this, Locked, MyTargetDirection, " Locked");
  if (AnimatorController* ac = AC) {
    Tweens::Pause(&ac->transform());
    ac->PlayEnemyTheDragonAttack();
  }
  RangedAttack::LevelUp(transform());
}

void EnemyTheDragonBoss::DragonFire() {
  if (EnemyTheDragonBossFireHandler* handler = ETDBFH) handler->ReadytoShootWeaponAnimation(false, 0);
}

}  // namespace wb
