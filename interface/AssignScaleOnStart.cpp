/*
 * Restarts a scale-up of one target and raises OnComplete_ at its end.
 */
#include "interface/AssignScaleOnStart.h"

namespace wb {

void AssignScaleOnStart::OnEnable() {
  if (ObjToScale && OnEnableBool) AssignPosition(*ObjToScale);
}

void AssignScaleOnStart::AssignPosition(Transform& target) {
  Tweens::Kill(&target);
  target.SetLocalScale(ScaleStart);
  // The tween is bound to the target, not to this component, so the callback checks that the
  // component still exists before using it.
  Ref<AssignScaleOnStart> self = this;
  Tweens::Scale(&target, ScaleEnd, speed).SetEase(SpeedType).SetUpdate(true).SetDelay(Delay).OnComplete([self] {
    if (self) self->OnComplete_.Invoke();
  });
}

}  // namespace wb
