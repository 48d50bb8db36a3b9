#include <gtest/gtest.h>

#include <set>

#include "content/LevelCatalogue.h"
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
    if (!d.EC.point.empty()) seen.insert(d.EC.enemyType);
  }
  for (int kind = 0; kind < EnemyType::kKinds; ++kind) EXPECT_TRUE(seen.count(kind)) << "kind " << kind << " is in no level";
}

}  // namespace
}  // namespace wb
