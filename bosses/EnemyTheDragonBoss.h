#pragma once
// EnemyTheDragonBoss: the dragon boss (kind 25): flies in and breathes fireballs at the gate.
// Until its own behaviour loop is written it moves and dies like any enemy; the calls the
// enemy code and the animation events make on it already exist, so its kind can be created.

#include "enemies/EnemyController.h"

namespace wb {

class EnemyTheDragonBoss : public EnemyController {
  WB_COMPONENT(EnemyTheDragonBoss)
 public:
  Ref<Transform> MyTargetDirection;  // the gate point it aims at, set when the level sends it
};

}  // namespace wb
