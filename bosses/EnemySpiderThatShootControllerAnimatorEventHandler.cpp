/*
 * Turns the named events of a spider's clip into method calls, sending load and throw to the enemy
 * manager and a gate strike to RangedAttack.
 */
#include "bosses/EnemySpiderThatShootControllerAnimatorEventHandler.h"

#include "bosses/RangedAttack.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"

namespace wb {

bool EnemySpiderThatShootControllerAnimatorEventHandler::OnAnimationEvent(std::string_view functionName,
                                                                         const AnimationEventArgs& args) {
  using H = EnemySpiderThatShootControllerAnimatorEventHandler;
  // The strings have to match the event names set in the clip; a new event needs a row here as
  // well as a method.
  static const AnimationEventMethod<H> kEvents[] = {
      {"ReadyMyArrowForShoot", &H::ReadyMyArrowForShoot},
      {"ShootArrow", &H::ShootArrow},
      {"HitOnDoor", &H::HitOnDoor},
  };
  return DispatchAnimationEvent(*this, functionName, args, kEvents);
}

void EnemySpiderThatShootControllerAnimatorEventHandler::ReadyMyArrowForShoot() {
  // Without a manager the event is dropped.
  if (EnemyManager::instance) EnemyManager::instance->SpiderReadytoShoot(EC);
}

void EnemySpiderThatShootControllerAnimatorEventHandler::ShootArrow() {
  if (EnemyManager::instance) EnemyManager::instance->SpiderNowShootWeapon(EC);
}

void EnemySpiderThatShootControllerAnimatorEventHandler::HitOnDoor() {
  RangedAttack::StrikeGate(EC);
}

}  // namespace wb
