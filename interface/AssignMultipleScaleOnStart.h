#pragma once
// AssignMultipleScaleOnStart: an entrance for a group: each time the component is enabled, its
// targets grow from ScaleStart to ScaleEnd one after another, DelayFactor seconds apart.
// It runs on unscaled time, so a dialogue opened while the game is paused still comes in; a
// restart first stops what the target was animating.

#include <vector>

#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace wb {

class AssignMultipleScaleOnStart : public Component {
  WB_COMPONENT(AssignMultipleScaleOnStart)
 public:
  Vector3 ScaleStart{0, 0, 0};
  Vector3 ScaleEnd{1, 1, 1};
  std::vector<Ref<Transform>> ObjToScale;
  float speed = 0;  // seconds
  bool OnEnableBool = false;
  float DelayFactor = 0;   // extra delay per element, seconds
  float initialDelay = 0;  // seconds
  Ease SpeedType = Ease::Linear;

  void OnEnable() override;
  void AssignScales();
};

}  // namespace wb
