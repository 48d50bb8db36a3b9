/*
 * Rolls the catapult to its stopping place and then leaves the throwing to its shoot handler.
 * Awake prepares wheels, pieces and stones and loads the first stone; EnemyCatapultrUpdate moves
 * it until Lock halts it, stops wheels and sound and starts the handler. CatapultDead frees the
 * pieces that were set up in Awake and fires the blast.
 */
#include "bosses/EnemyCatapultController.h"

#include "bosses/EnemyCatapultWeapon.h"
#include "bosses/EnemyCatapultWeaponShootHandler.h"
#include "bosses/RangedAttack.h"
#include "enemies/AnimatorController.h"
#include "enemies/EnemyDemage.h"
#include "interface/SoundManager.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Tween.h"

namespace wb {

void EnemyCatapultController::Awake() {
  OnOffTyres(true);
  ApplyScriptOnRigidBodies();
  ShootingRange = RangedAttack::DrawRange(MinMyShootingRange, MaxMyShootingRange);
  MyAwake();
  CreateMyWeapons();
  // Comes after CreateMyWeapons, so the stones exist and know their handler before the first is
  // loaded.
  if (EnemyCatapultWeaponShootHandler* handler = ECWSH) handler->ReadyMyFirstWeaponShoot();
  OnOffExplosionParticle(false);
  if (AudioSource* rolling = EnemyCatapultMovementSound) rolling->Play();
}

void EnemyCatapultController::OnOffTyres(bool value) {
  for (const Ref<Transform>& tyre : Tyres) {
    if (!tyre) continue;
    // The old spin is paused first, so switching on twice doesn't stack two tweens on a wheel.
    // When switching off, this is all that happens and the wheel keeps its angle.
    Tweens::Pause(tyre.get());
    if (!value) continue;
    Vector3 e = tyre->localEulerAngles();
    // Each loop adds another -180 degrees in 0.5 s, one full turn a second: from z 0 to -180, then
    // -360, without jumping back. Linear easing keeps the speed even across loops.
    Tweens::LocalRotate(tyre, {e.x, e.y, e.z - 180}, 0.5f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
  }
}

void EnemyCatapultController::ApplyScriptOnRigidBodies() {
  for (const Ref<Rigidbody>& piece : RigidBodies) {
    if (!piece) continue;
    // Reuses a part already on the piece, so none is added twice; EC ties the piece to this
    // catapult.
    EnemyDemage* part = piece->GetComponent<EnemyDemage>();
    if (!part) part = &piece->gameObject().AddComponent<EnemyDemage>();
    part->EC = this;
    piece->SetMass(kPieceMass);
  }
}

void EnemyCatapultController::CreateMyWeapons() {
  MyWeapons = RangedAttack::MakeCopies(WeaponPrefab, kStones, "EnemyCatapultWeapon");
  // The stone needs both links: when it is hit in mid-air it reports to the handler.
  for (const Ref<ArrowInfo>& w : MyWeapons)
    if (auto* stone = w ? w->GetComponent<EnemyCatapultWeapon>() : nullptr) {
      stone->ECC = this;
      stone->ECWSH = ECWSH;
    }
}

void EnemyCatapultController::IncreaseArrowCount() { MyWeaponsCount = RangedAttack::NextIndex(MyWeaponsCount, MyWeapons.size()); }

ArrowInfo* EnemyCatapultController::GetMyWeapon(bool IncreaseIndex) {
  return RangedAttack::TakeProjectile(MyWeapons, MyWeaponsCount, IncreaseIndex);
}

void EnemyCatapultController::EnemyCatapultrUpdate() {
  if (!AC) return;
  MyUpdate();
  // Once locked or dead it stops measuring, so Lock isn't entered a second time.
  if (Locked || dead) return;
  if (Transform* waypoint = Direction) dir = {waypoint->position().x, transform().position().y, waypoint->position().z};
  if (RangedAttack::ReachedStop(*this, ShootingRange, distance)) Lock();
}

void EnemyCatapultController::Lock() {
  RangedAttack::Halt(*this, Locked, MyTargetDirection, " Locked");
  RangedAttack::TurnModelTo(AC, -90);
  RangedAttack::LevelUp(transform());
  // The handler was left where the catapult was made; its arcs are measured from the arm.
  if (EnemyCatapultWeaponShootHandler* handler = ECWSH) {
    if (Transform* arm = ShootingArm) handler->transform().SetPosition(arm->position());
    handler->ReadytoShootWeaponAnimation(false, 0.3f);
  }
  OnOffTyres(false);
  if (AudioSource* rolling = EnemyCatapultMovementSound) rolling->Stop();
}

void EnemyCatapultController::OnOffExplosionParticle(bool value) {
  RangedAttack::SwitchEmission(ExplosionParticle, value);
  if (value && !ExplosionParticle.empty())
    if (ParticleSystem* first = ExplosionParticle.front()) {
      first->gameObject().SetActive(false);
      first->gameObject().SetActive(true);
    }
}

void EnemyCatapultController::OnOffRigibodies(bool value) {
  for (const Ref<Rigidbody>& piece : RigidBodies) {
    if (!piece) continue;
    piece->SetIsKinematic(value);
    piece->SetUseGravity(!value);
  }
}

void EnemyCatapultController::CatapultDead() {
  // False means not kinematic and with gravity, so the pieces are released to fall.
  OnOffRigibodies(false);
  OnOffExplosionParticle(true);
  if (SoundManager* sounds = SoundManager::instance) sounds->PlayCatapultDeathSound(AS);
}

}  // namespace wb
