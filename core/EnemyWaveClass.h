#pragma once
// EnemyWaveClass: one wave of a level, authored in the level template. LevelInfo creates its
// enemies up front (enemiesList) and sends them one by one from the spawn points in turn.

#include <vector>

#include "enemies/EnemyType.h"
#include "platform/Scene.h"

namespace wb {

class EnemyController;

struct EnemyWaveClass {
  std::vector<EnemyType> Enemies;              // kinds in sending order
  std::vector<Ref<Transform>> SpawnPoints;     // where enemies appear, used in turn
  std::vector<Ref<Transform>> GatesDirection;  // target points at the gate
  bool PickRandomDirection = true;  // keep the target drawn at creation instead of taking them in turn
  int SpawnPointsCount = 0;         // cursor; -1 after creation
  int DirectionPointCount = 0;      // cursor; -1 after creation
  int SendEnemiesCount = 0;         // index of the next enemy to send
  std::vector<Ref<EnemyController>> enemiesList;  // the enemies made for this wave (inactive until sent)
};

}  // namespace wb
