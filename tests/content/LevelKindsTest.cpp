/*
 * Reads the shipped level catalogue as plain data, without building a scene. One test collects the
 * enemy kinds found in the waves and compares them with the full range of kinds. The other works
 * out, from gate and target coordinates, where a shooting boss would come to a stop.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/LevelBalance.h"
#include "content/LevelCatalogue.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyType.h"

namespace wb {
namespace {

TEST(LevelKindsTest, EveryEnemyKindMeetsThePlayerInSomeShippedLevel) {
  LevelCatalogue cat = LevelCatalogue::Load(LevelCatalogue::DefaultDirectory());
  std::vector<LevelData> levels = cat.Levels;
  levels.push_back(cat.ReserveLevel);
  std::set<int> seen;
  for (const LevelData& d : levels) {
    for (const LevelWave& w : d.EnemiesInformation)
      for (const LevelEnemy& e : w.Enemies) seen.insert(e.enemyType);
    // A level's separate EC enemy counts only when it names a point; with an empty point its
    // enemyType is ignored.
    if (!d.EC.point.empty()) seen.insert(d.EC.enemyType);
  }
  for (int kind = 0; kind < EnemyType::kKinds; ++kind) EXPECT_TRUE(seen.count(kind)) << "kind " << kind << " is in no level";
}

// A shooting boss that walks into the gate area bursts the gate: its targets lie far enough out
// that it stops (at worst 2 m short) with its body clear of the area.
TEST(LevelKindsTest, ShootingBossesAreSentToPointsWhereTheyStopClearOfTheGateArea) {
  LevelCatalogue cat = LevelCatalogue::Load(LevelCatalogue::DefaultDirectory());
  for (const LevelData& d : cat.Levels)
    for (const LevelWave& w : d.EnemiesInformation) {
      bool shooter = false;
      for (const LevelEnemy& e : w.Enemies) {
        // AmIBoss takes a controller, so a bare one on the stack carries just the kind.
        EnemyController probe;
        probe.MyType.enemyType = EnemyType::Type(e.enemyType);
        shooter = shooter || (EnemyManager::AmIBoss(&probe) && LevelBalance::RangedAttackOf(e.enemyType).interval > 0);
      }
      if (!shooter) continue;
      for (const std::string& name : w.GatesDirection)
        for (const LevelPoint& p : d.points) {
          if (p.name != name) continue;
          // Worst case along z: the target's distance from the gate, plus the shortest stopping
          // distance, less the boss's own reach.
          float front = p.position.v().z - d.gate.position.v().z + LevelBalance::kRangedStopMin - LevelBalance::kRangedBossReach;
          EXPECT_GE(front, d.gate.areaSize.v().z) << d.name << ": " << name;
        }
    }
}

}  // namespace
}  // namespace wb
