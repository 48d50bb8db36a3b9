#include "bosses/EnemyThiefController.h"

#include "bosses/EnemyBombController.h"
#include "bosses/RangedAttack.h"
#include "enemies/AnimatorController.h"
#include "platform/Tween.h"

namespace wb {

// Once Locked is set the stop test is skipped, so the attack clip and the bomb are started once. A
// thief held by someone else also passes the test, even if it is farther than 0.5 m from its
// waypoint.
void EnemyThiefController::EnemyArcherUpdate() {
  if (!AC) return;
  MyUpdate();
  if (Locked || dead) return;
  if (Transform* waypoint = Direction) dir = {waypoint->position().x, transform().position().y, waypoint->position().z};
  if (!RangedAttack::ReachedStop(*this, kPlantDistance, distance)) return;
  Locked = true;
  dontmove = true;
  Tweens::Pause(&transform());
  if (AnimatorController* ac = AC) ac->PlayEnemyThiefAttack();
  if (EnemyBombController* b = bomb) b->gameObject().SetActive(true);
  RangedAttack::LevelUp(transform());
}

void EnemyThiefController::ActivateBomb() {
  if (EnemyBombController* b = bomb) b->ActivateBomb(0);
}

// Changes speed and clip but not Locked, so a hit does not restart planting.
void EnemyThiefController::EnemyThiefDamageHitByArrow() {
  if (dead) return;
  if (AnimatorController* ac = AC) ac->PlayEnemyThiefRun();
  enemyspeed = kRunSpeed;
}

}  // namespace wb
