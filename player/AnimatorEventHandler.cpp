/*
 * Routes named clip events to member functions that drive the bow through PC, the shared player
 * controller. Most act at once, but a timed lock change waits in a coroutine whose handle is kept
 * so that a later change replaces it.
 */
#include "player/AnimatorEventHandler.h"

#include "enemies/AnimatorController.h"
#include "player/BlendShapeController.h"
#include "player/LaunchArrow.h"
#include "player/PlayerController.h"

namespace wb {

void AnimatorEventHandler::LaunchArrow() {
  if (!PC) return;
  // Set before Launch, so the lock is already on while the volley starts.
  PC->ShootLock = true;
  if (PC->launchArrow) PC->launchArrow->Launch();
  if (PC->BSC) PC->BSC->StopBowAnimation();
}

void AnimatorEventHandler::PlayIdeaAnimation() {
  if (!PC) return;
  if (PC->launchArrow) PC->launchArrow->SetArrowwithPosition();
  if (PC->BSC) PC->BSC->BendBowAnimation();
  if (PC->AC) PC->AC->PlayIdleAnimation();
}

void AnimatorEventHandler::ShootLockOnOff(bool value, float time) {
  // Only the latest request survives: (true, 1) followed 0.2 s later by (false, 0.5) never locks.
  StopCoroutine(ShootLockCor);
  ShootLockCor = StartCoroutine(DelayShootLock(value, time));
}

Routine AnimatorEventHandler::DelayShootLock(bool value, float time) {
  co_await WaitForSeconds(time);
  // PC is tested after the wait, because it may have gone meanwhile.
  if (PC) PC->ShootLock = value;
}

void AnimatorEventHandler::ShowArrowOn() {
  if (PC && PC->IntermidateArrow) PC->IntermidateArrow->gameObject().SetActive(true);
}

void AnimatorEventHandler::ResetIntermidateArrow(float time) {
  if (PC) PC->ResetIntermidateArrow(time);
}

bool AnimatorEventHandler::OnAnimationEvent(std::string_view functionName, const AnimationEventArgs& args) {
  // These strings are matched with the clips' event names, so they must stay when a method is
  // renamed.
  static const AnimationEventMethod<AnimatorEventHandler> kEvents[] = {
      {"LaunchArrow", &AnimatorEventHandler::LaunchArrow},
      {"PlayIdeaAnimation", &AnimatorEventHandler::PlayIdeaAnimation},
      {"ShootLockOnOff", &AnimatorEventHandler::ShootLockOnOffEvent},
      {"ShowArrowOn", &AnimatorEventHandler::ShowArrowOn},
      {"ShowArrowOff", &AnimatorEventHandler::ShowArrowOff},
      {"ResetIntermidateArrow", &AnimatorEventHandler::ResetIntermidateArrow},
  };
  return DispatchAnimationEvent(*this, functionName, args, kEvents);
}

}  // namespace wb
