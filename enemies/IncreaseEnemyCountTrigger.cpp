/*
 * Counts an enemy on the current level when it enters the volume; the tag is both the entry test
 * and the mark that it was counted.
 */
#include "enemies/IncreaseEnemyCountTrigger.h"

#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "platform/Physics.h"

namespace wb {

void IncreaseEnemyCountTrigger::Count(GameObject& other) {
  if (!other.CompareTag("Enemy")) return;
  // Retagged before the level is looked up, so an enemy arriving while there is no level is marked
  // without being counted.
  other.tag = "Un";
  LevelInfo* level = LevelManager::instance ? LevelManager::instance->CurrentLevel.get() : nullptr;
  if (!level) return;
  ++level->EnemiesKillCount;
  level->EnemyDeadCheckLevelComplete();
}

}  // namespace wb
