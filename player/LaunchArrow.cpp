/*
 * Runs the bow's shot cycle from touch to reload. Update turns a touch into the preview line and,
 * on release, the shoot animation; LateUpdate redraws the predicted path while the line is on.
 * Launch then fires a volley from the pool through LaunchRoutine, and SetArrowwithPosition nocks
 * the next arrow and lifts ShootLock through ReloadRoutine. Both routines share
 * arrowListIndexCount, so the arrow put on the string is the first one the next volley takes.
 */
#include "player/LaunchArrow.h"

#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/UpdateManager.h"
#include "enemies/AnimatorController.h"
#include "interface/My_Vibration.h"
#include "interface/SoundManager.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/Trajectory.h"
#include "platform/Tween.h"
#include "player/ArrowInfo.h"
#include "player/ArrowShootController.h"
#include "player/ArrowSkinManager.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"

namespace wb {

namespace {
constexpr float kArrowLifetime = 10;     // seconds from launch to self-deactivation
constexpr float kTrailDelay = 0.05f;     // the trail comes back on after the teleport
constexpr int kShotVibration = 45;       // milliseconds, after each volley

int CurrentKind() { return GameKeys::instance ? GameKeys::instance->GetArrowSkin() : 0; }

// The force of the bow in use: the one the preview and every arrow of a volley fly with.
float CurrentForce(const PlayerController* own) {
  // The manager's current bow wins over the launcher's own PC. With neither, the force is 0 and an
  // arrow would start with no speed.
  PlayerManager* pm = PlayerManager::instance;
  const PlayerController* pc = pm && pm->currentplayer ? pm->currentplayer.get() : own;
  return pc ? float(pc->ArrowForce) : 0;
}

}  // namespace

// Null without an ArrowShootController; arrows and the pose object are then parented to nothing,
// which leaves them at the scene root.
Transform* LaunchArrow::Container() const {
  return ArrowShootController::instance ? &ArrowShootController::instance->transform() : nullptr;
}

void LaunchArrow::Awake() {
  temp = &GameObject::Create("temp")->transform();
  UpdateMyArrows();
  if (ImpactPointIndicatorPrefab) {
    if (GameObject* marker = Instantiate(*ImpactPointIndicatorPrefab, Vector3::zero(), Quaternion::identity())) {
      marker->transform().SetParent(nullptr);
      marker->transform().SetLocalScale(Vector3::one());
      ImpactPoint = marker;
    }
  }
}

void LaunchArrow::Start() {
  SetArrowwithPosition();
  Trajectory& path = gameObject().AddComponent<Trajectory>();
  path.accuracy = 0.99f;
  path.lineWidth = 0.03f;
  path.maxSteps = 600;
  path.layerMask = LayerMask_;
  tp = &path;
  StartCoroutine(FindLine());
}

// Until this finds the line, LR is null, so Update shows no preview and LateUpdate predicts
// nothing. Shots work without it.
Routine LaunchArrow::FindLine() {
  co_await WaitForSeconds(1);
  LR = GetComponentInChildren<LineRenderer>();
  if (LR && ArrowShootController::instance) LR->material = ArrowShootController::instance->LineRendererMat;
}

// The index is not reset here and may lie past the end of a shorter new pool, so its users wrap it
// before reading. A kind outside arrowsList leaves the list empty; a negative one becomes a huge
// size_t and fails the same check.
void LaunchArrow::UpdateMyArrows() {
  ArrowList.clear();
  ArrowSkinManager* skins = ArrowSkinManager::instance;
  if (!skins) return;
  size_t kind = size_t(CurrentKind());
  if (kind >= skins->arrowsList.size()) return;
  for (const Ref<ArrowInfo>& a : skins->arrowsList[kind].arrows) ArrowList.push_back(a);
}

void LaunchArrow::OnOffImpactPoint(bool value) {
  if (ImpactPoint) ImpactPoint->SetActive(value);
}

void LaunchArrow::Update() {
  GameManager* gm = GameManager::instance;
  if (!gm || !gm->IsGamePlayState() || !PC) return;
  if (Time::timeScale() <= 0) return;  // a paused game takes no shots
  bool released = Input::GetMouseButtonUp(0);
  // Showing the line needs the lock to be off, hiding it does not. A finger held down through a
  // reload therefore gets the preview as soon as the lock lifts.
  if (Input::GetMouseButton(0)) {
    if (!PC->ShootLock && LR) {
      LR->SetEnabled(true);
      OnOffImpactPoint(true);
    }
  } else if (released && LR) {
    LR->SetEnabled(false);
    OnOffImpactPoint(false);
  }
  // A release while the lock is set is dropped, not queued. The lock is tested only here, so code
  // that sets the public launch flag itself starts the animation regardless.
  if (!PC->ShootLock && released) launch = true;
  if (launch) {
    launch = false;
    if (PC->AC) PC->AC->PlayArrowLunchAnimation();
  }
}

void LaunchArrow::LateUpdate() {
  if (!tp || launchPoints.empty() || !launchPoints[0]) return;
  // The path is shown only while the player aims; its hundreds of rays cost nothing otherwise.
  if (!LR || !LR->isActiveAndEnabled()) return;
  Transform& from = *launchPoints[0];
  tp->lineLifetime = Time::unscaledDeltaTime();
  tp->Predict(from.position(), from.forward() * CurrentForce(PC), Physics::gravity, 0);
  // The marker sits on the last but one point of the line, so at least two are needed: with 40
  // points it takes index 38.
  if (LR && ImpactPoint && LR->positionCount() >= 2)
    ImpactPoint->transform().SetPosition(LR->WorldPosition(LR->positionCount() - 2));
}

// ---- the volley ----

void LaunchArrow::Launch() {
  // A volley still waiting between two arrows is cut short: its remaining arrows are not fired,
  // and the new volley goes on from the index it reached.
  StopCoroutine(LaunchCor);
  LaunchCor = StartCoroutine(LaunchRoutine());
}

void LaunchArrow::LaunchPose(int k) {
  if (!temp || launchPoints.empty() || !launchPoints[0]) return;
  Transform& P = *temp;
  Transform& point = *launchPoints[0];
  // Parenting to the launch point with a zero local pose copies its position. Moving to the
  // point's parent then keeps that world position, while the angles set below count in the
  // parent's space.
  P.SetParent(&point, false);
  P.SetLocalPosition(Vector3::zero());
  P.SetLocalEulerAngles(Vector3::zero());
  P.SetParent(point.parent(), true);
  // Half the arrows stray to the sides, the other half any way, all within 10 degrees.
  int e = Random::Range(0, 2);
  // At a pitch of -90 the forward axis lies along the parent's up axis, so j is the angle away
  // from straight: j = 4 gives -86, 4 degrees off. Y chooses the side it leans to.
  float j = Random::Range(-10.0f, 10.0f);
  float Y = e == 1 ? 90 + Random::Range(-10.0f, 10.0f) : Random::Range(-90.0f, 90.0f);
  P.SetLocalEulerAngles({j - 90, Y, 90});
  // With no lean the arrow flies straight and Y only rolls it. The random numbers above are drawn
  // for k = 0 too, so each pose uses up the same count of them.
  if (k == 0) P.SetLocalEulerAngles({-90, 90, 90});
  P.SetParent(Container(), true);
}

Routine LaunchArrow::LaunchRoutine() {
  co_await WaitForSeconds(0);
  // PC and ArrowRange are read again on each pass because the routine can sleep between arrows,
  // and either may change meanwhile.
  for (int i = 0; PC && i < PC->ArrowRange; ++i) {
    if (ArrowList.empty()) break;
    if (arrowListIndexCount >= int(ArrowList.size())) arrowListIndexCount = 0;
    ArrowInfo* A = ArrowList[size_t(arrowListIndexCount)];
    // The index moves on before the null check, so an empty slot costs the volley one arrow but
    // cannot block the pool. With 10 arrows to fire and a pool of 8, slots 0 to 7 go first, then 0
    // and 1 are taken back and fired again.
    if (++arrowListIndexCount >= int(ArrowList.size())) arrowListIndexCount = 0;
    if (!A) continue;
    A->gameObject().SetActive(true);
    A->ResetArrow();
    A->DisableMe(kArrowLifetime);
    if (A->Trail) A->Trail->SetEnabled(false);
    A->StopTrailCor();
    A->TrailOnOff(true, kTrailDelay);
    A->transform().SetParent(Container(), true);
    if (A->rig) {
      // Undoes the hold ReloadRoutine put on the nocked arrow; it must come before the velocity is
      // set, since a kinematic body does not fly by its velocity.
      A->rig->SetIsKinematic(false);
      A->rig->SetUseGravity(true);
    }
    LaunchPose(ArrowSkinManager::AMIArrowTypeThatDoNotNeedArrowShootVariation(*A) ? 0 : i);
    // The trail object stays off while the arrow jumps to the launch pose, or the trail would draw
    // a streak across the jump.
    if (A->Trail) A->Trail->gameObject().SetActive(false);
    A->transform().SetPositionAndRotation(temp->position(), temp->rotation());
    if (A->rig) A->rig->SetVelocity(temp->forward() * CurrentForce(PC));
    A->Allow = true;
    A->ChangeScaletoAfterShootScale();
    if (A->Trail) A->Trail->gameObject().SetActive(true);
    A->OnOffParticleTrail(true);
    if (SoundManager* sounds = SoundManager::instance) sounds->PlayArrowShootSound(A->AS);
    if (ArrowSkinManager* skins = ArrowSkinManager::instance) skins->ArrowWhenShoot(*A);
    if (UpdateManager* um = UpdateManager::instance) um->RegisterArrowSlicedUpdate(A);
    // Zero sends the next arrow off at once. The wait also follows the last arrow: 3 arrows at 0.1
    // s leave at 0, 0.1 and 0.2 s, and the vibration comes at 0.3 s.
    float d = ArrowSkinManager::ArrowsThatShootWithIntervals(*A);
    if (d != 0) co_await WaitForSeconds(d);
  }
  My_Vibration::Vibrate_It(kShotVibration);
  // Zero scale is also the mark ReloadRoutine tests to know that the hand needs a fresh arrow.
  if (PC && PC->IntermidateArrow) PC->IntermidateArrow->SetLocalScale(Vector3::zero());
}

// ---- the reload ----

void LaunchArrow::SetArrowwithPosition() {
  StopCoroutine(SetArrowwithPositionCor);
  // S stretches the whole reload: half of S as a pause, then S for the slide. With S = 1 the lock
  // lifts after 1.5 s, with S = 0.4 after 0.6 s.
  float S = GameKeys::instance ? GameKeys::instance->GetBowShootSpeed() : 1;
  SetArrowwithPositionCor = StartCoroutine(ReloadRoutine(S));
}

Routine LaunchArrow::ReloadRoutine(float S) {
  co_await WaitForSeconds(0.5f * S);
  if (!PC) co_return;
  Transform* string = PC->ArrowReleasePosition;
  if (string && PC->PreArrowReleasePosition && PC->PostArrowReleasePosition) {
    Transform& pre = *PC->PreArrowReleasePosition;
    Transform& post = *PC->PostArrowReleasePosition;
    string->SetLocalPosition(pre.localPosition());
    string->SetLocalEulerAngles(pre.localEulerAngles());
    Tweens::LocalMove(string, post.localPosition(), S).SetEase(Ease::Linear);
    Tweens::LocalRotate(string, post.localEulerAngles(), S).SetEase(Ease::Linear);
  }
  if (Transform* hand = PC->IntermidateArrow; hand && string) {
    // The last volley hid it: the archer takes a fresh one from the hand to the string.
    if (hand->localScale() == Vector3::zero()) {
      hand->SetParent(PC->ParentIntermidateArrow.get(), false);
      hand->SetLocalPosition(Vector3::zero());
      hand->SetLocalEulerAngles(Vector3::zero());
      hand->SetLocalScale(Vector3::one());
    }
    // Keeping the world pose lets the arrow start where the hand holds it and slide to the
    // string's origin.
    hand->SetParent(string, true);
    Tweens::Kill(hand);
    Tweens::LocalMove(hand, Vector3::zero(), S).SetEase(Ease::Linear);
    Tweens::LocalRotate(hand, Vector3::zero(), S).SetEase(Ease::Linear);
  }
  co_await WaitForSeconds(S);
  if (!PC) co_return;
  if (PC->IntermidateArrow) PC->IntermidateArrow->gameObject().SetActive(false);
  if (!ArrowList.empty()) {
    // The index is read but not advanced, so the volley's first arrow is the one placed on the
    // string here.
    if (arrowListIndexCount >= int(ArrowList.size())) arrowListIndexCount = 0;
    if (ArrowInfo* N = ArrowList[size_t(arrowListIndexCount)]) {
      N->ResetArrow();
      Transform& t = N->transform();
      t.SetParent(nullptr);
      t.SetLocalScale(Vector3::one());
      N->gameObject().SetActive(true);
      if (N->rig) {
        N->rig->SetIsKinematic(true);
        N->rig->SetUseGravity(false);
      }
      t.SetParent(PC->ArrowReleasePosition.get(), false);
      t.SetLocalPosition(Vector3::zero());
      t.SetLocalEulerAngles(Vector3::zero());
    }
  }
  // Reached even with an empty pool. A reload stopped before this point leaves the lock as it was,
  // and the restarted one has to lift it.
  PC->ShootLock = false;
}

}  // namespace wb
