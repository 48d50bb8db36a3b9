#pragma once
// EnemyAnimatorEventHandler: sits on an enemy's animated model and turns the events placed in
// its clips (a strike on the gate, a throw, a shot, arming a bomb) into game actions on its
// enemy. Melee attackers damage the gate only through HitOnDoor, once per event in the clip.

#include <string_view>

#include "platform/Animation.h"
#include "platform/Scene.h"

namespace wb {

class EnemyController;

class EnemyAnimatorEventHandler : public Component, public AnimationEventReceiver {
  WB_COMPONENT(EnemyAnimatorEventHandler)
 public:
  Ref<EnemyController> EC;  // the enemy this model belongs to

  void ReadyMyArrowForShoot();
  void ShootArrow();
  void ThrowSpear();
  void HitOnDoor();
  void ActivateBomb();

  bool OnAnimationEvent(std::string_view functionName, const AnimationEventArgs& args) override;
};

}  // namespace wb
