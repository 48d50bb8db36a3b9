/*
 * Walks the ballista carrier towards its waypoint, then stops it once and lets the attack clip
 * drive the shooting. BatchUpdate measures the distance until Lock takes over; Lock starts a
 * delayed routine that plays the clip, and the clip's events call ReadyMyWeaponForShoot and then
 * ShootMyWeapon. FireWeapon carries the loaded bolt from the first event to the second, so a shot
 * with nothing loaded does nothing.
 */
#include "bosses/BuffaloBossTheDestoryerThatShootBallista.h"

#include "bosses/RangedAttack.h"
#include "enemies/AnimatorController.h"
#include "interface/SoundManager.h"
#include "platform/Audio.h"
#include "platform/Physics.h"
#include "platform/Tween.h"
#include "player/ArrowInfo.h"

namespace wb {

void BuffaloBossTheDestoryerThatShootBallista::Awake() {
  ShootingRange = RangedAttack::DrawRange(MinMyShootingRange, MaxMyShootingRange);
  MyAwake();
  CreateMyWeapons();
}

void BuffaloBossTheDestoryerThatShootBallista::CreateMyWeapons() {
  MyWeapons = RangedAttack::MakeCopies(WeaponPrefab, kBolts, "BuffaloTheDestoryerThatShootBallistaWeaponDemageWeapon");
}

void BuffaloBossTheDestoryerThatShootBallista::IncreaseArrowCount() {
  MyWeaponCount = RangedAttack::NextIndex(MyWeaponCount, MyWeapons.size());
}

ArrowInfo* BuffaloBossTheDestoryerThatShootBallista::GetMyWeapon(bool IncreaseIndex) {
  return RangedAttack::TakeProjectile(MyWeapons, MyWeaponCount, IncreaseIndex);
}

void BuffaloBossTheDestoryerThatShootBallista::BatchUpdate() {
  MyUpdate();
  if (Locked || dead) return;
  // Takes x and z from the waypoint but keeps the beast's own height, so the point lies level with
  // it.
  if (Transform* waypoint = Direction) dir = {waypoint->position().x, transform().position().y, waypoint->position().z};
  if (RangedAttack::ReachedStop(*this, ShootingRange, distance)) Lock();
}

void BuffaloBossTheDestoryerThatShootBallista::Lock() {
  RangedAttack::Halt(*this, Locked, MyTargetDirection, "BuffaloTheDestoryerThatShootBallistaWeaponDemage Locked");
  RangedAttack::SquareModel(AC);
  ReadytoShootWeaponAnimation(0.3f);
  RangedAttack::LevelUp(transform());
}

void BuffaloBossTheDestoryerThatShootBallista::ReadytoShootWeaponAnimation(float time) {
  // Drops a start still waiting, so two calls close together play the clip once.
  StopCoroutine(ReadytoShootWeaponAnimationCor);
  ReadytoShootWeaponAnimationCor = StartCoroutine(DelayReadytoShootWeaponAnimation(time));
}

Routine BuffaloBossTheDestoryerThatShootBallista::DelayReadytoShootWeaponAnimation(float time) {
  co_await WaitForSeconds(time);
  Tweens::Pause(&transform());
  // Read after the wait, because the model may have gone in the meantime.
  AnimatorController* ac = AC;
  if (!ac || !ac->animator) co_return;
  if (MyType.isBuffaloBossTheDestoryerThatShootBallista()) ac->PlayBuffaloBossTheDestoryerThatShootBallistaAttack();
  else ac->PlayEnemyBuffaloTheDestoryerThatShootBallistaAttack();
}

void BuffaloBossTheDestoryerThatShootBallista::ReadyMyWeaponForShoot() {
  if (RangedAttack::LevelDecided() || dead) return;
  ArrowInfo* bolt = GetMyWeapon(true);
  if (!bolt) return;
  bolt->ResetArrow();
  FireWeapon = bolt;
  // Kinematic and without gravity, the bolt stays on the ballista instead of falling before the
  // shot.
  if (Rigidbody* body = bolt->rig) {
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
  }
  Transform& t = bolt->transform();
  t.SetParent(WeaponShootParent, false);
  if (Transform* start = WeaponReadytoShootIntialPosition) {
    // The pose is copied as local values, so the start marker has to be expressed in the space of
    // WeaponShootParent.
    t.SetLocalPosition(start->localPosition());
    t.SetLocalRotation(start->localRotation());
  }
  // A duration of 0 leaves no visible draw, unlike the archer's one-second pull.
  if (Transform* end = WeaponReadytoShootFinalPosition) Tweens::LocalMove(&t, end->localPosition(), 0);
  RangedAttack::LevelUp(transform());
}

void BuffaloBossTheDestoryerThatShootBallista::ShootMyWeapon() {
  if (RangedAttack::LevelDecided() || dead) return;
  ArrowInfo* bolt = FireWeapon;
  if (!bolt) return;
  Tweens::Pause(&bolt->transform());
  RangedAttack::Throw(*bolt, "I am ShootBallista", transform().position(), kShotForce);
  // Emptied so that a repeated shoot event can't throw the same bolt again before the next load.
  FireWeapon = nullptr;
  if (SoundManager* sounds = SoundManager::instance)
    sounds->PlayEnemyArcherShootSound(BuffaloTheDestoryerThatShootBallistaAudioSource);
}

}  // namespace wb
