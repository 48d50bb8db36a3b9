#pragma once
// Where the level runtime meets the enemy code. LevelInfo makes, aims and sends enemies only
// through these calls, so it never names an enemy class; the enemy side (EnemyManager) installs
// them when it is created and tests install stand-ins. An unset call does nothing (creation then
// fails and is logged). One call for each enemy operation the level runtime needs:
//   Create            EnemyManager.GetEnemyPrefab: a new, active enemy of the kind at the origin, or null
//   IsBoss            EnemyManager.AmIBoss
//   SetDirection      the enemy's `Direction` (the point it walks to and faces)
//   Register          after activation: the batch scheduler and an off-screen indicator
//   Adjust            EnemyManager.InitialEnemyRequirementAdjusments, when a wave sends the enemy
//   Created           once after a level's enemies are made: EnemyManager.CalculateAndAssignEnemyBossHPValue
//   SetAnimatorSpeed  the enemy's animator speed (the tutorial enemy waits frozen until play)
//   Container         the enemy container (EnemyManager's transform); null: the scene root

#include <functional>

#include "enemies/EnemyType.h"
#include "platform/Scene.h"

namespace wb {

class LevelInfo;

struct LevelEnemyHooks {
  std::function<GameObject*(const EnemyType&)> Create;
  std::function<bool(GameObject&)> IsBoss;
  std::function<void(GameObject&, Transform*)> SetDirection;
  std::function<void(GameObject&)> Register;
  std::function<void(GameObject&)> Adjust;
  std::function<void(LevelInfo&)> Created;
  std::function<void(GameObject&, float)> SetAnimatorSpeed;
  std::function<Transform*()> Container;

  static LevelEnemyHooks& Current();  // process-wide; install before levels are placed
};

}  // namespace wb
