/*
 * Tweens the archer's rig to its menu or play pose, first stopping any move still running, and
 * sets the bow's numbers for a bonus level.
 */
#include "player/PlayerManager.h"

#include "platform/Tween.h"
#include "player/PlayerController.h"

namespace wb {

void PlayerManager::MoveRig(Transform* pose, float seconds) {
  if (!PlayerParent || !pose) return;
  Tweens::Kill(PlayerParent.get());
  Tweens::LocalMove(PlayerParent, pose->localPosition(), seconds).SetEase(Ease::Linear);
  Tweens::LocalRotate(PlayerParent, pose->localEulerAngles(), seconds).SetEase(Ease::Linear);
}

void PlayerManager::SetArrowAnimation() { MoveRig(PlayerParentInitialPosition, 0); }

void PlayerManager::StartArrowAnimation() { MoveRig(PlayerParentFinalPosition, 0.5f); }

void PlayerManager::PlayerSettingForBonusLevel() {
  // Set even without a bow: PlayerController::Reset reads the flag after refreshing from the
  // upgrades and calls this again, so the upgrades do not win.
  bonusBow = true;
  if (!currentplayer) return;
  currentplayer->ArrowRange = 1;
  currentplayer->ArrowForce = 11;
}

}  // namespace wb
