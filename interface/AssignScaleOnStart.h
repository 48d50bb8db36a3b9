#pragma once
// AssignScaleOnStart: an entrance for an interface element (or any object): each time the
// component is enabled, its target grows from ScaleStart to ScaleEnd, then OnComplete_ runs.
// It runs on unscaled time, so a dialogue opened while the game is paused still comes in; a
// restart first stops what the target was animating.

#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/Ui.h"

namespace wb {

class AssignScaleOnStart : public Component {
  WB_COMPONENT(AssignScaleOnStart)
 public:
  Vector3 ScaleStart{0, 0, 0};
  Vector3 ScaleEnd{1, 1, 1};
  Ref<Transform> ObjToScale;
  float speed = 0;  // seconds
  bool OnEnableBool = false;
  float Delay = 0;  // seconds
  Ease SpeedType = Ease::Linear;
  UiEvent OnComplete_;

  void OnEnable() override;
  void AssignPosition(Transform& target);
};

}  // namespace wb
