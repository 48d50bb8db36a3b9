#pragma once
// IncreaseEnemyCountTrigger: a counting volume. An enemy walking through it is counted as done
// (twice: once here, once as a reported death) and retagged "Un" so no other trigger counts it.

#include "platform/Physics.h"
#include "platform/Scene.h"

namespace wb {

class IncreaseEnemyCountTrigger : public Component {
  WB_COMPONENT(IncreaseEnemyCountTrigger)
 public:
  void OnTriggerEnter(Collider& other) override { Count(other.gameObject()); }
  void Count(GameObject& other);
};

}  // namespace wb
