#pragma once
// EnemySpearThrowerControlller: the spear thrower (kind 19): stops short of the gate and throws spears at it.
// Until its own behaviour loop is written it moves and dies like any enemy; the calls the
// enemy code and the animation events make on it already exist, so its kind can be created.

#include "enemies/EnemyController.h"

namespace wb {

class EnemySpearThrowerControlller : public EnemyController {
  WB_COMPONENT(EnemySpearThrowerControlller)
 public:
  void ThrowMySpear() {}  // animation event: the spear leaves the hand
};

}  // namespace wb
