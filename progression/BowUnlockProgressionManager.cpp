#include "progression/BowUnlockProgressionManager.h"

#include "core/GameManager.h"

namespace wb {

void BowUnlockProgressionManager::OpenBowProgression() {
  if (GameManager* gm = GameManager::instance) gm->LevelCompleteCredentials();
}

}  // namespace wb
