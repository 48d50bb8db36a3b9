#include "enemies/EnemyController.h"

#include "enemies/EnemyManager.h"
#include "platform/Effects.h"

namespace wb {

bool EnemyController::AmIBoss() const { return EnemyManager::AmIBoss(this); }

void EnemyController::AdjustEnemySpeed(const EnemyType& t) {
  if (EnemyManager::instance) EnemyManager::instance->SetPlayerSpeed(this, t);
}

void EnemyController::EnableDamageParticle() {
  if (!DamageParticle) return;
  GameObject& effect = DamageParticle->gameObject();
  effect.SetActive(false);
  effect.SetActive(true);
}

}  // namespace wb
