#pragma once
// AnimatorEventHandler: takes the events of the archer's clips and turns them into the shot
// cycle. The shoot clip's release frame (LaunchArrow) locks the bow, fires the volley and relaxes
// the bow; its end (PlayIdeaAnimation) starts the reload, draws the bow and returns to idle. It
// sits on the archer's animator object, where the events arrive.

#include <string_view>

#include "platform/Animation.h"
#include "platform/Scene.h"

namespace wb {

class PlayerController;

class AnimatorEventHandler : public Component, public AnimationEventReceiver {
  WB_COMPONENT(AnimatorEventHandler)
 public:
  Ref<PlayerController> PC;
  RoutineHandle ShootLockCor;

  // ---- the events ----
  void LaunchArrow();
  void PlayIdeaAnimation();
  void ShootLockOnOff(bool value, float time);  // the lock becomes `value` after `time` seconds
  void ShowArrowOn();
  void ShowArrowOff() {}
  void ResetIntermidateArrow(float time);  // the bow's hand-arrow reset, bound to a clip

  bool OnAnimationEvent(std::string_view functionName, const AnimationEventArgs& args) override;

 private:
  void ShootLockOnOffEvent(const AnimationEventArgs& args) { ShootLockOnOff(args.intParameter != 0, args.floatParameter); }
  Routine DelayShootLock(bool value, float time);
};

}  // namespace wb
