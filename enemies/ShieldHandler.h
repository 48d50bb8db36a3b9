#pragma once
// ShieldHandler: a shield that catches arrows (the spartan's). Arrows striking it stop and stay in
// it; it deals the enemy no damage. After CanTakeDemage arrows it comes off the arm and falls, and
// from then on lets everything through, so head shots reach the head.

#include "platform/Physics.h"
#include "platform/Scene.h"

namespace wb {

class ShieldHandler : public Component {
  WB_COMPONENT(ShieldHandler)
 public:
  bool block = false;     // the shield has fallen
  int CanTakeDemage = 1;  // arrows it holds before it falls
  int count = 0;          // arrows caught

  void OnEnable() override;  // takes the level's number while no arrow is caught
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override { Catch(other.gameObject()); }
  void Catch(GameObject& other);
};

}  // namespace wb
