#pragma once
// BuffaloBossTheDestroyerThatShootBallistaAnimatorEventHandler: on a ballista buffalo's model;
// its attack clip's events load a bolt, shoot it, and strike the gate with the beast's horns.

#include <string_view>

#include "platform/Animation.h"
#include "platform/Scene.h"

namespace wb {

class EnemyController;

class BuffaloBossTheDestroyerThatShootBallistaAnimatorEventHandler : public Component, public AnimationEventReceiver {
  WB_COMPONENT(BuffaloBossTheDestroyerThatShootBallistaAnimatorEventHandler)
 public:
  Ref<EnemyController> EC;

  void ReadyMyWeaponForShoot();
  void ShootWeapon();
  void HitOnDoor();

  bool OnAnimationEvent(std::string_view functionName, const AnimationEventArgs& args) override;
};

}  // namespace wb
