/*
 * Passes the attack clip's named events on to the ballista carrier that owns the model. The event
 * name is looked up in a fixed table; loading and shooting go through a check of the enemy's kind,
 * while the gate strike goes straight to the shared ranged attack code.
 */
#include "bosses/BuffaloBossTheDestroyerThatShootBallistaAnimatorEventHandler.h"

#include "bosses/BuffaloBossTheDestoryerThatShootBallista.h"
#include "bosses/RangedAttack.h"
#include "enemies/EnemyController.h"

namespace wb {

namespace {
// Gives null for a missing enemy, another kind or an absent component, and the callers then drop
// the event.
BuffaloBossTheDestoryerThatShootBallista* Ballista(EnemyController* ec) {
  if (!ec || !(ec->MyType.isBuffaloBossTheDestoryerThatShootBallista() || ec->MyType.isEnemyBuffaloTheDestoryerThatShootBallista()))
    return nullptr;
  return ec->GetComponent<BuffaloBossTheDestoryerThatShootBallista>();
}
}  // namespace

bool BuffaloBossTheDestroyerThatShootBallistaAnimatorEventHandler::OnAnimationEvent(std::string_view functionName,
                                                                                   const AnimationEventArgs& args) {
  using H = BuffaloBossTheDestroyerThatShootBallistaAnimatorEventHandler;
  // Static, so the table is built once and shared; its names must match those in the clip exactly.
  static const AnimationEventMethod<H> kEvents[] = {
      {"ReadyMyWeaponForShoot", &H::ReadyMyWeaponForShoot},
      {"ShootWeapon", &H::ShootWeapon},
      {"HitOnDoor", &H::HitOnDoor},
  };
  return DispatchAnimationEvent(*this, functionName, args, kEvents);
}

void BuffaloBossTheDestroyerThatShootBallistaAnimatorEventHandler::ReadyMyWeaponForShoot() {
  if (auto* b = Ballista(EC)) b->ReadyMyWeaponForShoot();
}

void BuffaloBossTheDestroyerThatShootBallistaAnimatorEventHandler::ShootWeapon() {
  if (auto* b = Ballista(EC)) b->ShootMyWeapon();
}

void BuffaloBossTheDestroyerThatShootBallistaAnimatorEventHandler::HitOnDoor() {
  RangedAttack::StrikeGate(EC);
}

}  // namespace wb
