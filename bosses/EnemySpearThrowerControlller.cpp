/*
 * Walks the thrower to its stopping place, then leaves the throwing to its attack clip. Updates
 * move it and check it against the drawn range; once it is close enough, Lock halts it and starts
 * the clip after a short delay. From then on the clip's throw event does the work, loading and
 * releasing a spear in a single call. Locked divides the two phases and is handed to Halt rather
 * than set here.
 */
#include "bosses/EnemySpearThrowerControlller.h"

#include "bosses/RangedAttack.h"
#include "enemies/AnimatorController.h"
#include "interface/SoundManager.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Tween.h"
#include "player/ArrowInfo.h"

namespace wb {

void EnemySpearThrowerControlller::Awake() {
  ThrowingRange = RangedAttack::DrawRange(MinMyShootingRange, MaxMyShootingRange);
  MyAwake();
  CreateMySpears();
}

void EnemySpearThrowerControlller::Start() {
  EnemyController::Start();
  MyTargetDirection = RangedAttack::GatePoint();
}

void EnemySpearThrowerControlller::CreateMySpears() { MySpears = RangedAttack::MakeCopies(SpearPrefab, kSpears, "EnemyArrow"); }

void EnemySpearThrowerControlller::IncreaseSpearCount() { MySpearsCount = RangedAttack::NextIndex(MySpearsCount, MySpears.size()); }

ArrowInfo* EnemySpearThrowerControlller::GetMySpear(bool IncreaseIndex) {
  return RangedAttack::TakeProjectile(MySpears, MySpearsCount, IncreaseIndex);
}

void EnemySpearThrowerControlller::SpearThrowerUpdate() {
  if (!AC) return;
  MyUpdate();
  // Until the gate point is known it does not lock, since a halted thrower would have nothing to
  // face.
  if (Locked || dead || !MyTargetDirection) return;
  if (Transform* waypoint = Direction) dir = {waypoint->position().x, transform().position().y, waypoint->position().z};
  if (RangedAttack::ReachedStop(*this, ThrowingRange, distance)) Lock();
}

void EnemySpearThrowerControlller::Lock() {
  RangedAttack::Halt(*this, Locked, MyTargetDirection, " Locked");
  RangedAttack::TurnModelTo(AC, 0);
  ReadytoThrowSpearAnimation(0.3f);
  RangedAttack::LevelUp(transform());
}

void EnemySpearThrowerControlller::ReadytoThrowSpearAnimation(float time) {
  // A second request replaces the first, so the clip is not started twice.
  StopCoroutine(ReadytoThrowSpearAnimationCor);
  ReadytoThrowSpearAnimationCor = StartCoroutine(DelayReadytoThrowSpearAnimation(time));
}

Routine EnemySpearThrowerControlller::DelayReadytoThrowSpearAnimation(float time) {
  co_await WaitForSeconds(time);
  Tweens::Pause(&transform());
  if (AnimatorController* ac = AC; ac && ac->animator) ac->PlayEnemySpearThrowerAttack();
}

void EnemySpearThrowerControlller::ReadyMyFirstSpear() {
  if (RangedAttack::LevelDecided()) return;
  ArrowInfo* spear = GetMySpear(true);
  if (!spear) return;
  RangedAttack::Rearm(*spear);
  spear->gameObject().name = "Thrower";
  if (Rigidbody* body = spear->rig) {
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
  }
  if (TrailRenderer* trail = spear->Trail) trail->SetEnabled(false);
  Transform& t = spear->transform();
  Tweens::Pause(&t);
  t.SetLocalScale(Vector3::one());
  if (MeshRenderer* mesh = spear->mesh_) mesh->transform().SetLocalScale(Vector3::one());
  // With false the spear keeps its local values under the hand, which is why position and angles
  // are zeroed afterwards.
  t.SetParent(SpearThrowerReadytoShootPosition, false);
  t.SetLocalPosition(Vector3::zero());
  t.SetLocalEulerAngles(Vector3::zero());
  RangedAttack::LevelUp(transform());
}

// The tests come first because ReadyMyFirstSpear would return without loading once the level is
// decided, and GetMySpear(false) would then hand back the spear thrown before.
void EnemySpearThrowerControlller::ThrowMySpear() {
  if (RangedAttack::LevelDecided() || dead) return;
  ReadyMyFirstSpear();
  ArrowInfo* spear = GetMySpear(false);
  if (!spear) return;
  RangedAttack::Throw(*spear, "I am EnemySpear", transform().position(), kThrowForce);
  if (SoundManager* sounds = SoundManager::instance) sounds->PlayEnemySpearThrowSound(EnemySpearThrowerAudioSource);
}

}  // namespace wb
