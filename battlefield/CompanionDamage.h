#pragma once
// CompanionDamage: the hit receiver on each body part of a companion. The player's arrow sticks
// into the part and the companion collapses; nothing else harms it.

#include "platform/Physics.h"
#include "platform/Scene.h"

namespace wb {

class CompanionController;

class CompanionDamage : public Component {
  WB_COMPONENT(CompanionDamage)
 public:
  Ref<CompanionController> CC;

  void OnCollisionEnter(const Collision& collision) override { CollisionEffect(collision.gameObject); }
  void OnTriggerEnter(Collider& other) override { CollisionEffect(&other.gameObject()); }
  void CollisionEffect(GameObject* other);
};

}  // namespace wb
