#pragma once
// AssignPositionOnStart: an entrance that slides: each time the component is enabled, its target
// moves from the local position PosStart to PosEnd.
// It runs on unscaled time, so a dialogue opened while the game is paused still comes in; a
// restart first stops what the target was animating.

#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace wb {

class AssignPositionOnStart : public Component {
  WB_COMPONENT(AssignPositionOnStart)
 public:
  Vector3 PosStart{0, 0, 0};
  Vector3 PosEnd{0, 0, 0};
  Ref<Transform> ObjToMove;
  float speed = 0;  // seconds
  float delay = 0;  // seconds
  Ease SpeedType = Ease::Linear;
  bool OnEnableBool = false;

  void OnEnable() override;
  void AssignPosition(Transform& target);
};

}  // namespace wb
