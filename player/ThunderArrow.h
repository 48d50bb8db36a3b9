#pragma once
// ThunderArrow: the thunder kind: from a struck enemy, lightning hops on to the next ones; on the
// ground the arrow only stops.

#include "player/ArrowInfo.h"

namespace wb {

class EnemyController;

class ThunderArrow : public ArrowInfo {
  WB_COMPONENT(ThunderArrow)
 public:
  Ref<EnemyController> MyEnemyHit;  // the enemy the arrow struck, null on the ground

  // Entry point of the hit dispatch; the effect itself is not built yet.
  void ThunderTime(bool hitOnEnemy) { (void)hitOnEnemy; }
};

}  // namespace wb
