#pragma once
// PoisonArrow: the poison kind: a poison cloud where it strikes, and poisoning of a struck enemy.

#include "player/ArrowInfo.h"

namespace wb {

class EnemyController;
class EnemyDemage;

class PoisonArrow : public ArrowInfo {
  WB_COMPONENT(PoisonArrow)
 public:
  // Entry point of the hit dispatch (enemy and enemyDamage null on the ground); the effect
  // itself is not built yet.
  void PoisonArrowHitEnemy(EnemyController* enemy, EnemyDemage* enemyDamage, float time) {
    (void)enemy, (void)enemyDamage, (void)time;
  }
};

}  // namespace wb
