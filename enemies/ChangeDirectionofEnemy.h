#pragma once
// ChangeDirectionofEnemy: a trigger box on the enemies' road that gives an enemy entering it its
// next waypoint. A restricted box marks the enemy (object name "a") and then ignores marked
// enemies, so restricted boxes redirect each enemy once in all; an unrestricted one redirects it
// on every entry. The kind rules (who keeps its path) are EnemyManager's.

#include "platform/Physics.h"
#include "platform/Scene.h"

namespace wb {

class ChangeDirectionofEnemy : public Component {
  WB_COMPONENT(ChangeDirectionofEnemy)
 public:
  bool DoNotRestrictCollision = false;  // redirect every time, marked or not
  bool ignoreArcher = false;            // leave the kinds that throw weapons on their way
  Ref<Transform> Direction;             // the waypoint to give

  void OnTriggerEnter(Collider& other) override { Redirect(other.gameObject()); }
  void Redirect(GameObject& other);
};

}  // namespace wb
