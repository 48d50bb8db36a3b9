#pragma once
// EnemyTheDragonAnimatorEventHandler: on the dragon's model; each fire event of its attack clip
// starts a volley.

#include <string_view>

#include "platform/Animation.h"
#include "platform/Scene.h"

namespace wb {

class EnemyTheDragonBoss;

class EnemyTheDragonAnimatorEventHandler : public Component, public AnimationEventReceiver {
  WB_COMPONENT(EnemyTheDragonAnimatorEventHandler)
 public:
  Ref<EnemyTheDragonBoss> ED;

  void EnemyTheDragonFire();

  bool OnAnimationEvent(std::string_view functionName, const AnimationEventArgs& args) override;
};

}  // namespace wb
