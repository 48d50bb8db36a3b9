/*
 * Restarts a slide of one target when enabled with OnEnableBool set; AssignPosition can also be
 * called directly.
 */
#include "interface/AssignPositionOnStart.h"

namespace wb {

void AssignPositionOnStart::OnEnable() {
  if (ObjToMove && OnEnableBool) AssignPosition(*ObjToMove);
}

void AssignPositionOnStart::AssignPosition(Transform& target) {
  Tweens::Kill(&target);
  // Placed at once, so the target waits at PosStart during the delay.
  target.SetLocalPosition(PosStart);
  Tweens::LocalMove(&target, PosEnd, speed).SetEase(SpeedType).SetUpdate(true).SetDelay(delay);
}

}  // namespace wb
