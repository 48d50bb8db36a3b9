/*
 * Drives the catapult's load-and-throw cycle with two coroutines that hand over to each other. The
 * arm routine swings back, loads a stone, swings forward and starts the flight routine; the flight
 * routine moves the stone point by point and, if the catapult still lives, starts the arm routine
 * again. Loading steps to the next stone and flying fetches that same one, so a load has to come
 * before a flight. The two stored handles let a mid-air hit cancel whichever routine is running.
 */
#include "bosses/EnemyCatapultWeaponShootHandler.h"

#include "bosses/EnemyCatapultController.h"
#include "bosses/RangedAttack.h"
#include "core/GameManager.h"
#include "interface/SoundManager.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Tween.h"
#include "player/ArrowInfo.h"

namespace wb {

void EnemyCatapultWeaponShootHandler::Awake() {
  if (GameManager* gm = GameManager::instance) transform().SetParent(&gm->transform(), true);
}

bool EnemyCatapultWeaponShootHandler::CatapultOut() const {
  const EnemyCatapultController* c = ECC;
  return !c || c->dead || RangedAttack::LevelDecided();
}

void EnemyCatapultWeaponShootHandler::ReadyMyFirstWeaponShoot() {
  EnemyCatapultController* c = ECC;
  // This test also covers a null ECC, so c can be used below it.
  if (CatapultOut()) return;
  ArrowInfo* stone = c->GetMyWeapon(true);
  if (!stone) return;
  stone->ResetArrow();
  if (Rigidbody* body = stone->rig) {
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
  }
  Transform& t = stone->transform();
  // A move left over from the stone's last flight would keep pulling it off the arm.
  Tweens::Pause(&t);
  if (MeshRenderer* mesh = stone->mesh_) mesh->transform().SetLocalScale(Vector3::one());
  t.SetParent(c->ShootingArm, false);
  if (Transform* pose = c->WeaponReadytoShootIntialPosition) t.SetLocalRotation(pose->localRotation());
  if (Transform* at = c->WeaponeadytoShootFinalPosition) t.SetLocalPosition(at->localPosition());
  RangedAttack::LevelUp(transform());
  if (Collider* col = stone->col) col->SetEnabled(false);
}

void EnemyCatapultWeaponShootHandler::ReadytoShootWeaponAnimation(bool recursiveCall, float time) {
  if (CatapultOut()) return;
  StopCoroutine(ReadytoShootWeaponAnimationCor);
  ReadytoShootWeaponAnimationCor = StartCoroutine(DelayReadytoShootWeaponAnimation(recursiveCall, time));
}

// With recursiveCall false the reload is skipped: back is 0, no stone is loaded and no throwing
// swing is played, so a stone must have been loaded already.
Routine EnemyCatapultWeaponShootHandler::DelayReadytoShootWeaponAnimation(bool recursiveCall, float time) {
  co_await WaitForSeconds(time);
  EnemyCatapultController* c = ECC;
  if (!c || c->dead) co_return;
  Ref<Transform> arm = c->ShootingArm;
  Tweens::Pause(&transform());
  float back = recursiveCall ? kSwingBackSeconds : 0;
  if (arm) {
    Tweens::Pause(arm.get());
    Vector3 e = arm->localEulerAngles();
    Tweens::LocalRotate(arm, {e.x, e.y, 0}, back).SetEase(Ease::Linear);
  }
  co_await WaitForSeconds(back);
  if (recursiveCall) {
    ReadyMyFirstWeaponShoot();
    if (arm) {
      Tweens::Pause(arm.get());
      Vector3 e = arm->localEulerAngles();
      Tweens::LocalRotate(arm, {e.x, e.y, kThrowAngle}, 1).SetEase(Ease::OutElastic);
    }
    // The stone leaves 0.05 s into a one-second swing, so the arm is still moving as it flies.
    co_await WaitForSeconds(0.05f);
  }
  ShootMyWeapon();
}

void EnemyCatapultWeaponShootHandler::ShootMyWeapon() {
  StopCoroutine(ShootMyWeaponCor);
  ShootMyWeaponCor = StartCoroutine(DelayShootMyWeapon());
}

Routine EnemyCatapultWeaponShootHandler::DelayShootMyWeapon() {
  co_await WaitForSeconds(0);
  if (CatapultOut()) co_return;
  Ref<EnemyCatapultController> catapult = ECC;
  Transform* gate = RangedAttack::GatePoint();
  if (!gate) co_return;
  float d = Vector3::Distance(transform().position(), gate->position());
  // A gate 6.5 m away gives k = 0.5, so 0.15 s a step and a height of 5; from 13 m on the clamp
  // holds them at 0.2 s and 8.
  float k = Mathf::Clamp01(d / kFarGate);
  LaunchSpeed = Mathf::Lerp(0.1f, 0.2f, k);
  bouncingHeight = Mathf::Lerp(2, 8, k);
  Ref<ArrowInfo> stone = catapult->GetMyWeapon(false);
  if (!stone) co_return;
  stone->OnOffParticleTrail(true);
  if (Collider* col = stone->col) col->SetEnabled(true);
  stone->transform().SetParent(RangedAttack::Launcher(), true);
  if (Rigidbody* body = stone->rig) {
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
  }
  stone->gameObject().name = "I am EnemyCatapultWeapon";
  if (TrailRenderer* trail = stone->Trail) {
    trail->gameObject().SetActive(true);
    trail->SetEnabled(true);
  }
  stone->transform().LookAt(gate->position());
  stone->Allow = true;
  if (SoundManager* sounds = SoundManager::instance) sounds->PlayCatapultShootSound(catapult->AS);

  RangedAttack::CurvedPath(stone->transform().position(), gate->position(), bouncingHeight, movingPoints, listPositions);
  transform().SetParent(RangedAttack::ArrowPool(), true);

  float step = LaunchSpeed;
  for (size_t i = 0; i < listPositions.size(); ++i) {
    if (!stone) co_return;
    Tweens::Pause(&stone->transform());
    Tweens::Move(&stone->transform(), listPositions[i], step).SetEase(Ease::Linear);
    // The wait equals the move's length, so one straight piece ends before the next begins; 21
    // points at 0.15 s take 3.15 s.
    co_await WaitForSeconds(step);
  }
  if (catapult && !catapult->dead) ReadytoShootWeaponAnimation(true, 0);
  if (stone) stone->gameObject().SetActive(false);
}

// Both routines are stopped first: a flight left running would go on moving the stone, then hide
// it and restart the reload from the beginning.
void EnemyCatapultWeaponShootHandler::WeaponHitInMidAir() {
  StopCoroutine(ReadytoShootWeaponAnimationCor);
  StopCoroutine(ShootMyWeaponCor);
  ReadytoShootWeaponAnimation(true, 0);
}

}  // namespace wb
