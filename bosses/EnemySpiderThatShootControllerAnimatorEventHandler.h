#pragma once
// EnemySpiderThatShootControllerAnimatorEventHandler: on a spider boss's model; its shoot clip's
// events load and throw a web ball (through the enemy manager, which picks the boss's class) and
// strike the gate.

#include <string_view>

#include "platform/Animation.h"
#include "platform/Scene.h"

namespace wb {

class EnemyController;

class EnemySpiderThatShootControllerAnimatorEventHandler : public Component, public AnimationEventReceiver {
  WB_COMPONENT(EnemySpiderThatShootControllerAnimatorEventHandler)
 public:
  Ref<EnemyController> EC;

  void ReadyMyArrowForShoot();
  void ShootArrow();
  void HitOnDoor();

  bool OnAnimationEvent(std::string_view functionName, const AnimationEventArgs& args) override;
};

}  // namespace wb
