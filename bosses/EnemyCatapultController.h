#pragma once
// EnemyCatapultController: the catapult (kind 22): rolls into range and lobs stones at the gate.
// Until its own behaviour loop is written it moves and dies like any enemy; the calls the
// enemy code and the animation events make on it already exist, so its kind can be created.

#include "enemies/EnemyController.h"

namespace wb {

class EnemyCatapultController : public EnemyController {
  WB_COMPONENT(EnemyCatapultController)
 public:
  Ref<Transform> MyTargetDirection;  // the gate point it aims at, set when the level sends it
  void CatapultDead() {}  // the catapult was destroyed
};

}  // namespace wb
