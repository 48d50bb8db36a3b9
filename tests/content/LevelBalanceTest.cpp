#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "content/LevelBalance.h"
#include "content/LevelCatalogue.h"
#include "enemies/EnemyType.h"

namespace wb {
namespace {

TEST(LevelBalanceTest, AnIdlePlayerLosesEveryUntimedLevelWithinFiveMinutesAndNoneInItsFirstTwentySeconds) {
  LevelCatalogue cat = LevelCatalogue::Load(LevelCatalogue::DefaultDirectory());
  std::vector<LevelData> levels = cat.Levels;
  levels.push_back(cat.ReserveLevel);
  for (const LevelData& d : levels) {
    if (d.ShowTimer) continue;  // a timed level always ends won
    LevelBalance::Outcome o = LevelBalance::Idle(d);
    std::printf("%-20s first arrival %5.1f s, gate falls %5.1f s (%s)\n", d.name.c_str(), o.firstArrival, o.gateFalls,
                o.cause.c_str());
    SCOPED_TRACE(d.name + ": first arrival " + std::to_string(o.firstArrival) + " s, gate falls " +
                 std::to_string(o.gateFalls) + " s by " + o.cause);
    EXPECT_GE(o.firstArrival, LevelBalance::kQuietSeconds);
    EXPECT_GT(o.gateFalls, LevelBalance::kQuietSeconds);
    EXPECT_LE(o.gateFalls, LevelBalance::kLossSeconds);
  }
}

TEST(LevelBalanceTest, TheModelCountsStrikesBossesAndTheTutorialEnemy) {
  LevelData d = LevelCatalogue::Fallback();  // weapon soldiers from (-4, 0, 40) to the gate at x = +-1.2
  d.EnemiesInformation.resize(1);
  d.EnemiesInformation[0].Enemies.resize(1);
  // One soldier: 38.85 m to the farther target at 0.5 m/s, then 150 strikes of 0.1, one a second.
  const float walk = std::sqrt(5.2f * 5.2f + 38.5f * 38.5f);
  LevelBalance::Outcome one = LevelBalance::Idle(d);
  EXPECT_NEAR(one.firstArrival, walk / 0.5f, 0.1);
  EXPECT_NEAR(one.gateFalls, walk / 0.5f + 149 + 0.2f, 0.1);
  EXPECT_EQ(one.cause, "strikes");

  d.EnemiesInformation[0].Enemies[0] = {EnemyType::EnemyDemonBoss, true, 0};  // runs at 1 m/s
  LevelBalance::Outcome boss = LevelBalance::Idle(d);
  EXPECT_NEAR(boss.gateFalls, walk / 1 + 1.95f, 0.1);
  EXPECT_EQ(boss.cause, "boss");

  d.DirectStart = false;  // a tutorial level: the waves wait for its enemy, which nobody kills
  d.Tutorial = true;
  d.points.push_back({"gateC", {0, 0, 1.5f}, {}});
  d.points.push_back({"spot", {0, 0, 16.5f}, {}});
  d.EC = {EnemyType::NormalEnemyNoWeapon, 0, "spot", 0.3f};
  LevelBalance::Outcome tutorial = LevelBalance::Idle(d);
  EXPECT_NEAR(tutorial.firstArrival, 30, 0.1);
  EXPECT_NEAR(tutorial.gateFalls, 30 + 49 + 0.2, 1);
}

}  // namespace
}  // namespace wb
