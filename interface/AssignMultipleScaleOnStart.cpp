/*
 * Restarts a staggered scale-up of the listed targets when enabled with OnEnableBool set;
 * AssignScales can also be called directly.
 */
#include "interface/AssignMultipleScaleOnStart.h"

namespace wb {

void AssignMultipleScaleOnStart::OnEnable() {
  if (!ObjToScale.empty() && OnEnableBool) AssignScales();
}

void AssignMultipleScaleOnStart::AssignScales() {
  float delay = initialDelay;
  for (const Ref<Transform>& element : ObjToScale) {
    if (element) {
      Tweens::Kill(element.get());
      element->SetLocalScale(ScaleStart);
      Tweens::Scale(element, ScaleEnd, speed).SetEase(SpeedType).SetUpdate(true).SetDelay(delay);
    }
    // Empty entries still use up their turn. With initialDelay 0.2 and DelayFactor 0.1, the third
    // target starts at 0.4 seconds whether or not the second exists.
    delay += DelayFactor;
  }
}

}  // namespace wb
