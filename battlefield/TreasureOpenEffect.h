#pragma once
// TreasureOpenEffect: the burst of coins out of a chest as its lid swings open, started by the
// opening clip's "PlayOpenEffect" event on the chest's animator object.

#include "platform/Animation.h"
#include "platform/Scene.h"

namespace wb {

class ParticleSystem;

class TreasureOpenEffect : public Component, public AnimationEventReceiver {
  WB_COMPONENT(TreasureOpenEffect)
 public:
  Ref<ParticleSystem> CoinBurst;

  bool OnAnimationEvent(std::string_view functionName, const AnimationEventArgs& args) override;
  void PlayOpenEffect();
};

}  // namespace wb
