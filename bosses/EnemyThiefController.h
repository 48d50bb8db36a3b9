#pragma once
// EnemyThiefController: the thief (kind 17): runs to the gate and plants a bomb.
// Until its own behaviour loop is written it moves and dies like any enemy; the calls the
// enemy code and the animation events make on it already exist, so its kind can be created.

#include "enemies/EnemyController.h"

namespace wb {

class EnemyThiefController : public EnemyController {
  WB_COMPONENT(EnemyThiefController)
 public:
  void EnemyThiefDamageHitByArrow() {}  // every hit is reported here first
  void ActivateBomb() {}                // animation event: the bomb is armed
};

}  // namespace wb
