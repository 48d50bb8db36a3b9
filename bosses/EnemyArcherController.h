#pragma once
// EnemyArcherController: the mercenary archer (kind 15): stops short of the gate and shoots arrows at it.
// Until its own behaviour loop is written it moves and dies like any enemy; the calls the
// enemy code and the animation events make on it already exist, so its kind can be created.

#include "enemies/EnemyController.h"

namespace wb {

class EnemyArcherController : public EnemyController {
  WB_COMPONENT(EnemyArcherController)
 public:
  Ref<Transform> MyTargetDirection;  // the gate point it aims at, set when the level sends it
  void ReadyMyFirstArrowShoot() {}  // animation event: nock the next arrow
  void ShootMyArrow() {}            // animation event: release it
};

}  // namespace wb
