#pragma once
// ExplosionColliderTrigger: on any trigger volume that should kill outright: an enemy entering it
// dies as from a head shot, unless it is a boss.

#include "platform/Scene.h"

namespace wb {

class Collider;

class ExplosionColliderTrigger : public Component {
  WB_COMPONENT(ExplosionColliderTrigger)
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace wb
