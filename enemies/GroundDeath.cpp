/*
 * Trigger and collision contacts both end in Swallow, which reports the death to the current level
 * and then renames the object and switches it off.
 */
#include "enemies/GroundDeath.h"

#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "platform/Physics.h"

namespace wb {

void GroundDeath::OnCollisionEnter(const Collision& collision) {
  if (collision.gameObject) Swallow(*collision.gameObject);
}

void GroundDeath::Swallow(GameObject& other) {
  if (other.name == "Dead") return;
  // With no manager or no current level the report is skipped, but the object is still removed.
  if (LevelManager::instance)
    if (LevelInfo* level = LevelManager::instance->CurrentLevel) level->EnemyDeadCheckLevelComplete();
  other.name = "ground death";
  other.SetActive(false);
}

}  // namespace wb
