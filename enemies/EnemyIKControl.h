#pragma once
// EnemyIKControl: the inverse-kinematics hook of an animated enemy model. The archer fills in
// its targets when it takes aim; the pass itself leaves the pose as the clips made it.

#include "platform/Animation.h"
#include "platform/Scene.h"

namespace wb {

class AnimatorController;

class EnemyIKControl : public Component, public AnimatorIKReceiver {
  WB_COMPONENT(EnemyIKControl)
 public:
  Ref<AnimatorController> AC;
  bool ikActive = false;
  Ref<Transform> rightHandObj;
  Ref<Transform> lookObj;

  void OnAnimatorIK(int) override {}
};

}  // namespace wb
