#pragma once
// GrenadeBombTrigger: on a bomblet's damage zone: an enemy it reaches takes a blast hit of 5.

#include "platform/Scene.h"

namespace wb {

class Collider;

class GrenadeBombTrigger : public Component {
  WB_COMPONENT(GrenadeBombTrigger)
 public:
  static constexpr int kDamage = 5;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace wb
