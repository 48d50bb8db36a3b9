#include "enemies/EnemyController.h"

#include "enemies/EnemyManager.h"

namespace wb {

bool EnemyController::AmIBoss() const { return EnemyManager::AmIBoss(this); }

void EnemyController::AdjustEnemySpeed(const EnemyType& t) {
  if (EnemyManager::instance) EnemyManager::instance->SetPlayerSpeed(this, t);
}

}  // namespace wb
