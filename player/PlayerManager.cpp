#include "player/PlayerManager.h"

#include "platform/Tween.h"

namespace wb {

void PlayerManager::StartArrowAnimation() {
  if (!PlayerParent || !PlayerParentFinalPosition) return;
  Tweens::Kill(PlayerParent.get());
  Tweens::LocalMove(PlayerParent, PlayerParentFinalPosition->localPosition(), 0.5f).SetEase(Ease::Linear);
  Tweens::LocalRotate(PlayerParent, PlayerParentFinalPosition->localEulerAngles(), 0.5f).SetEase(Ease::Linear);
}

}  // namespace wb
