#include "core/BonusLevelManager.h"

#include <algorithm>

#include "core/GameKeys.h"
#include "core/GameManager.h"

namespace wb {

bool BonusLevelManager::BonusTime(int level) { return std::max(level - 1, 1) % 5 == 0; }

bool BonusLevelManager::FreeBonusLevelDecider() { return GameKeys::instance && GameKeys::instance->GetLevelNumber() == 6; }

void BonusLevelManager::PlayBonusLevel() {
  if (GameKeys::instance) GameKeys::instance->SetIsBonusLevel(1);
  if (GameManager* gm = GameManager::instance) gm->ChangeScenetoPlayerBonusLevel();
}

}  // namespace wb
