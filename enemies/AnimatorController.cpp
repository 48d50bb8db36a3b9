/*
 * Writes the animator parameters that select a clip, together with the root-motion switch.
 */
#include "enemies/AnimatorController.h"

namespace wb {

void AnimatorController::Play(int family, int category, bool rootMotion) {
  Animator* a = animator;
  if (!a) return;
  a->SetInteger(kFamily, family);
  a->SetInteger(kCategory, category);
  a->applyRootMotion = rootMotion;
}

void AnimatorController::PlayPhase(int phase) {
  Animator* a = animator;
  if (!a) return;
  a->SetInteger(kPhase, phase);
  a->applyRootMotion = false;
}

void AnimatorController::PlayArrowLunchAnimation() {
  PlayPhase(1);
  Animator* a = animator;
  // Phase may already be 1, which changes nothing, so a clip still in Shoot is restarted from time
  // 0.
  if (a && a->GetCurrentStateName() == kShootState) a->Play(kShootState, 0, 0);
}

}  // namespace wb
