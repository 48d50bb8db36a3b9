/*
 * Runs a shooting spider from its walk to its shots. Updates move it until it is within its drawn
 * range; Lock then halts it and starts the shoot clip after 0.3 s. The clip drives the rest
 * through two events that must come in order: ReadyMyFirstWeaponShoot takes a ball and stores it
 * in FireWeapon, and ShootMyWeapon throws that ball and empties the field. A subclass can swap the
 * clip by overriding PlayShootAnimation.
 */
#include "bosses/EnemySpiderThatShootController.h"

#include "bosses/EnemySpiderWeapon.h"
#include "bosses/RangedAttack.h"
#include "enemies/AnimatorController.h"
#include "interface/SoundManager.h"
#include "platform/Audio.h"
#include "platform/Physics.h"
#include "platform/Tween.h"

namespace wb {

void EnemySpiderThatShootController::Awake() {
  ShootingRange = RangedAttack::DrawRange(MinMyShootingRange, MaxMyShootingRange);
  MyAwake();
  CreateMyWeapons();
}

void EnemySpiderThatShootController::CreateMyWeapons() { MyWeapons = RangedAttack::MakeCopies(WeaponPrefab, kBalls, "EnemyWeapon"); }

void EnemySpiderThatShootController::IncreaseArrowCount() { MyWeaponCount = RangedAttack::NextIndex(MyWeaponCount, MyWeapons.size()); }

ArrowInfo* EnemySpiderThatShootController::GetMyWeapon(bool IncreaseIndex) {
  return RangedAttack::TakeProjectile(MyWeapons, MyWeaponCount, IncreaseIndex);
}

void EnemySpiderThatShootController::EnemySpiderThatShootUpdate() {
  MyUpdate();
  if (Locked || dead) return;
  // The waypoint is taken at the spider's own height: a waypoint at (3, 0, 8) and a spider at
  // height 1 give (3, 1, 8).
  if (Transform* waypoint = Direction) dir = {waypoint->position().x, transform().position().y, waypoint->position().z};
  if (RangedAttack::ReachedStop(*this, ShootingRange, distance)) Lock();
}

void EnemySpiderThatShootController::Lock() {
  RangedAttack::Halt(*this, Locked, MyTargetDirection, "Spider Locked");
  RangedAttack::SquareModel(AC);
  ReadytoShootWeaponAnimation(0.3f);
  RangedAttack::LevelUp(transform());
}

void EnemySpiderThatShootController::ReadytoShootWeaponAnimation(float time) {
  StopCoroutine(ReadytoShootWeaponAnimationCor);
  ReadytoShootWeaponAnimationCor = StartCoroutine(DelayReadytoShootWeaponAnimation(time));
}

Routine EnemySpiderThatShootController::DelayReadytoShootWeaponAnimation(float time) {
  co_await WaitForSeconds(time);
  Tweens::Pause(&transform());
  if (AnimatorController* ac = AC; ac && ac->animator) PlayShootAnimation();
}

void EnemySpiderThatShootController::PlayShootAnimation() {
  if (AnimatorController* ac = AC) ac->PlayEnemySpiderThatShootBossShoot();
}

void EnemySpiderThatShootController::ReadyMyFirstWeaponShoot() {
  if (RangedAttack::LevelDecided() || dead) return;
  ArrowInfo* ball = GetMyWeapon(true);
  if (!ball) return;
  RangedAttack::Rearm(*ball);
  FireWeapon = ball;
  // Physics is held off while the ball is loaded, so it moves with its parent and with the slide
  // started below.
  if (Rigidbody* body = ball->rig) {
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
  }
  Transform& t = ball->transform();
  t.SetParent(WeaponShootParent, false);
  Tweens::Pause(&t);
  if (Transform* start = WeaponReadytoShootIntialBowPosition) {
    t.SetLocalPosition(start->localPosition());
    t.SetLocalRotation(start->localRotation());
  }
  // The ball slides to its firing position at an even speed over one second.
  if (Transform* end = WeaponReadytoShootFinalBowPosition) Tweens::LocalMove(&t, end->localPosition(), 1).SetEase(Ease::Linear);
  RangedAttack::LevelUp(transform());
  if (auto* web = ball->GetComponent<EnemySpiderWeapon>(); web && web->WeaponObject) web->WeaponObject->gameObject().SetActive(false);
}

void EnemySpiderThatShootController::ShootMyWeapon() {
  if (RangedAttack::LevelDecided() || dead) return;
  ArrowInfo* ball = FireWeapon;
  // Empty after a shot, so a second shoot event without a load in between throws nothing.
  if (!ball) return;
  // A shot within a second of loading would otherwise leave the slide running against the throw.
  Tweens::Pause(&ball->transform());
  RangedAttack::Throw(*ball, "I am EnemyWeapon", transform().position(), kShotForce);
  FireWeapon = nullptr;
  if (auto* web = ball->GetComponent<EnemySpiderWeapon>(); web && web->WeaponObject) web->WeaponObject->gameObject().SetActive(true);
  if (SoundManager* sounds = SoundManager::instance) sounds->PlayEnemyArcherShootSound(SpiderWeaponShootAudioSource);
}

}  // namespace wb
