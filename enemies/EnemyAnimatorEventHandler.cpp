/*
 * Maps event names from animation clips to handler methods through a table, and each handler
 * passes the event on to the enemy in EC or to a component on it. Events that do not suit the
 * enemy, or arrive with EC unset, do nothing.
 */
#include "enemies/EnemyAnimatorEventHandler.h"

#include "battlefield/GateAreaDetector.h"
#include "bosses/EnemyArcherController.h"
#include "bosses/EnemySpearThrowerControlller.h"
#include "bosses/EnemyThiefController.h"
#include "core/LevelManager.h"
#include "enemies/EnemyController.h"
#include "platform/Audio.h"

namespace wb {

bool EnemyAnimatorEventHandler::OnAnimationEvent(std::string_view functionName, const AnimationEventArgs& args) {
  // The strings must match the function names stored in the clips; renaming a method alone leaves
  // them valid.
  static const AnimationEventMethod<EnemyAnimatorEventHandler> kEvents[] = {
      {"ReadyMyArrowForShoot", &EnemyAnimatorEventHandler::ReadyMyArrowForShoot},
      {"ShootArrow", &EnemyAnimatorEventHandler::ShootArrow},
      {"ThrowSpear", &EnemyAnimatorEventHandler::ThrowSpear},
      {"HitOnDoor", &EnemyAnimatorEventHandler::HitOnDoor},
      {"ActivateBomb", &EnemyAnimatorEventHandler::ActivateBomb},
  };
  return DispatchAnimationEvent(*this, functionName, args, kEvents);
}

void EnemyAnimatorEventHandler::ReadyMyArrowForShoot() {
  // The kind is checked before the component lookup, so a clip shared with another kind of enemy
  // has no effect here.
  if (EC && EC->enemytype.isMercenaryArcherWithOnlyBow())
    if (auto* archer = EC->GetComponent<EnemyArcherController>()) archer->ReadyMyFirstArrowShoot();
}

void EnemyAnimatorEventHandler::ShootArrow() {
  if (EC && EC->enemytype.isMercenaryArcherWithOnlyBow())
    if (auto* archer = EC->GetComponent<EnemyArcherController>()) archer->ShootMyArrow();
}

void EnemyAnimatorEventHandler::ThrowSpear() {
  if (EC && EC->enemytype.isEnemySpearThrower())
    if (auto* thrower = EC->GetComponent<EnemySpearThrowerControlller>()) thrower->ThrowMySpear();
}

void EnemyAnimatorEventHandler::HitOnDoor() {
  EnemyController* ec = EC;
  if (!ec) return;
  LevelInfo* level = LevelManager::instance ? LevelManager::instance->CurrentLevel.get() : nullptr;
  // Damage and audio source come from the striking enemy; without a level or gate detector the
  // blow is dropped, but the particle below still plays.
  if (level && level->gateAreaDetector) level->gateAreaDetector->HitOnDoor(ec->doordamage, ec->AS);
  ec->EnableDamageParticle();
}

void EnemyAnimatorEventHandler::ActivateBomb() {
  // No kind check here: having the thief component is what qualifies the enemy.
  if (EC)
    if (auto* thief = EC->GetComponent<EnemyThiefController>()) thief->ActivateBomb();
}

}  // namespace wb
