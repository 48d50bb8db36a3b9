/*
 * Adds a brood to the shooting spider and passes the boss's death on to the handler that hatches
 * it.
 */
#include "bosses/EnemySpiderThatLayEggsBossController.h"

#include "bosses/EnemySpiderThatLayEggsChildHandler.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "enemies/AnimatorController.h"

namespace wb {

void EnemySpiderThatLayEggsBossController::Awake() {
  EnemySpiderThatShootController::Awake();
  LevelManager* lm = LevelManager::instance;
  // Four brood points raise the goal by four before a baby is visible.
  if (LevelInfo* level = lm ? lm->CurrentLevel.get() : nullptr) level->totalEnemiesToKill += int(MyChildPositions.size());
}

void EnemySpiderThatLayEggsBossController::PlayShootAnimation() {
  if (AnimatorController* ac = AC) ac->PlayEnemySpiderThatLayEggsBossShoot();
}

// Call it before dead is set; afterwards it returns at once and the brood is not told.
void EnemySpiderThatLayEggsBossController::IDie() {
  if (dead) return;
  if (EnemySpiderThatLayEggsChildHandler* brood = ESTLECH) brood->IDie();
}

}  // namespace wb
