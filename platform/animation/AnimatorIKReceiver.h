#pragma once
// AnimatorIKReceiver: the inverse-kinematics hook. An enabled component on an Animator's object
// that derives from it (beside Component) is called once per frame in the Animation phase, after
// the bones were posed, and may set the animator's IK goals and look-at there.

namespace wb {

class AnimatorIKReceiver {
 public:
  virtual ~AnimatorIKReceiver() = default;
  virtual void OnAnimatorIK(int layerIndex) = 0;  // layerIndex: 0, the base layer
};

}  // namespace wb
