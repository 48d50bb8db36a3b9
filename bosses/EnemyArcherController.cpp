/*
 * Runs the archer from its walk to its shooting loop. EnemyArcherUpdate moves it until it is in
 * range, and Lock then halts it, turns the model, aims the hand and starts the shoot clip after a
 * short delay. From there the clip's events alternate between nocking and releasing an arrow. Both
 * events get the arrow through MyArrowsCount, so that index must not move between them.
 */
#include "bosses/EnemyArcherController.h"

#include "bosses/RangedAttack.h"
#include "enemies/AnimatorController.h"
#include "enemies/EnemyIKControl.h"
#include "interface/SoundManager.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Tween.h"
#include "player/ArrowInfo.h"
#include "player/BlendShapeController.h"

namespace wb {

void EnemyArcherController::Awake() {
  ShootingRange = RangedAttack::DrawRange(MinMyShootingRange, MaxMyShootingRange);
  MyAwake();
  CreateMyArrows();
}

void EnemyArcherController::CreateMyArrows() { MyArrows = RangedAttack::MakeCopies(ArrowPrefab, kArrows, "EnemyArrow"); }

void EnemyArcherController::IncreaseArrowCount() { MyArrowsCount = RangedAttack::NextIndex(MyArrowsCount, MyArrows.size()); }

ArrowInfo* EnemyArcherController::GetMyArrow(bool IncreaseIndex) {
  return RangedAttack::TakeProjectile(MyArrows, MyArrowsCount, IncreaseIndex);
}

void EnemyArcherController::EnemyArcherUpdate() {
  // Without a model the whole update is skipped, walking included.
  if (!AC) return;
  MyUpdate();
  if (Locked || dead) return;
  Transform* waypoint = Direction;
  if (waypoint) dir = {waypoint->position().x, transform().position().y, waypoint->position().z};
  if (RangedAttack::ReachedStop(*this, ShootingRange, distance)) Lock();
}

void EnemyArcherController::Lock() {
  RangedAttack::Halt(*this, Locked, MyTargetDirection, " Locked");
  RangedAttack::TurnModelTo(AC, -90);
  ReadytoShootArrowAnimation(0.3f);
  RangedAttack::LevelUp(transform());
  if (EnemyIKControl* ik = EIKC) {
    // The hand target is turned to the gate point before IK is switched on, so the arm starts from
    // the right aim.
    if (Transform* hand = ik->rightHandObj; hand && MyTargetDirection) hand->LookAt(MyTargetDirection->position());
    ik->lookObj = MyTargetDirection;
    ik->ikActive = true;
  }
}

void EnemyArcherController::ReadytoShootArrowAnimation(float time) {
  // Cancels an earlier pending start; otherwise both would play the clip.
  StopCoroutine(ReadytoShootArrowAnimationCor);
  ReadytoShootArrowAnimationCor = StartCoroutine(DelayReadytoShootArrowAnimation(time));
}

Routine EnemyArcherController::DelayReadytoShootArrowAnimation(float time) {
  co_await WaitForSeconds(time);
  Tweens::Pause(&transform());
  if (AnimatorController* ac = AC; ac && ac->animator) ac->PlayEnemyArcherArrowShootAnimation1();
}

void EnemyArcherController::ReadyMyFirstArrowShoot() {
  if (RangedAttack::LevelDecided() || dead) return;
  ArrowInfo* arrow = GetMyArrow(true);
  BlendShapeController* bow = BlendShapeControllerBow;
  // Both are needed: the arrow hangs under the bow and its pull is timed with the bow's bend.
  if (!arrow || !bow) return;
  RangedAttack::Rearm(*arrow);
  if (Rigidbody* body = arrow->rig) {
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
  }
  Transform& t = arrow->transform();
  t.SetParent(&bow->transform(), false);
  // Stops a move left over from this arrow's last use, which would otherwise fight the new pose.
  Tweens::Pause(&t);
  t.SetLocalScale(Vector3::one() * 5);
  if (MeshRenderer* mesh = arrow->mesh_) mesh->transform().SetLocalScale(Vector3::one() * 1.2f);
  if (Transform* nock = ArrowReadytoShootIntialBowPosition) {
    t.SetLocalPosition(nock->localPosition());
    t.SetLocalRotation(nock->localRotation());
  }
  // Runs linearly for 1 second, the same as the bow's bend below, so arrow and string travel
  // together: at 0.25 s the arrow is a quarter of the way and BlendFactor is 25.
  if (Transform* drawn = ArrowReadytoShootFinalBowPosition)
    Tweens::LocalMove(&t, drawn->localPosition(), 1).SetEase(Ease::Linear);
  Tweens::Pause(kBowDrawTweenId);
  // The tween holds a Ref and tests it at each step, so a bow destroyed during the draw is
  // skipped.
  Ref<BlendShapeController> bend = bow;
  Tweens::Value(0, 100, 1, [bend](float v) {
    if (bend) bend->BlendFactor = v;
  }).SetEase(Ease::Linear).SetId(kBowDrawTweenId).SetTarget(bow);
  RangedAttack::LevelUp(transform());
}

void EnemyArcherController::ShootMyArrow() {
  if (RangedAttack::LevelDecided() || dead) return;
  // Asks with false, where nocking asked with true, to get the nocked arrow again; no separate
  // reference to it is kept.
  ArrowInfo* arrow = GetMyArrow(false);
  if (!arrow) return;
  Tweens::Pause(&arrow->transform());
  RangedAttack::Throw(*arrow, "I am EnemyArrow", transform().position(), kShotForce);
  // Lets the bow spring back from its bend, which reaches 100 at full draw.
  if (BlendShapeController* bow = BlendShapeControllerBow) bow->BlendFactor = 0;
  if (SoundManager* sounds = SoundManager::instance) sounds->PlayEnemyArcherShootSound(EnemyArcherShootAudioSource);
}

}  // namespace wb
