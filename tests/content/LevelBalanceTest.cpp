#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "content/LevelBalance.h"
#include "content/LevelCatalogue.h"
#include "core/WorldScale.h"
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
    EXPECT_GE(o.firstArrival, d.Tutorial ? LevelBalance::kTutorialQuietSeconds : LevelBalance::kQuietSeconds);
    EXPECT_GT(o.gateFalls, LevelBalance::kQuietSeconds);
    EXPECT_LE(o.gateFalls, LevelBalance::kLossSeconds);
  }
}

TEST(LevelBalanceTest, TheModelCountsStrikesBossesAndTheTutorialEnemy) {
  LevelData d = LevelCatalogue::Fallback();  // weapon soldiers from (-3, 0, 23) to the gate at x = +-1.2
  d.EnemiesInformation.resize(1);
  d.EnemiesInformation[0].Enemies.resize(1);
  // One soldier: 21.6 drawn metres to the farther target at 0.5 world units a second, then 150
  // strikes of 0.1, one a second.
  const float walk = std::sqrt(4.2f * 4.2f + 21.5f * 21.5f) * WorldScale::kPerMetre;
  LevelBalance::Outcome one = LevelBalance::Idle(d);
  EXPECT_NEAR(one.firstArrival, walk / 0.5f, 0.1);
  EXPECT_NEAR(one.gateFalls, walk / 0.5f + 149 + 0.2f, 0.1);
  EXPECT_EQ(one.cause, "strikes");

  d.EnemiesInformation[0].Enemies[0] = {EnemyType::EnemyDemonBoss, true, 0};  // runs at 1 world unit a second
  LevelBalance::Outcome boss = LevelBalance::Idle(d);
  EXPECT_NEAR(boss.gateFalls, walk / 1 + 1.95f, 0.1);
  EXPECT_EQ(boss.cause, "boss");

  d.DirectStart = false;  // a tutorial level: the waves wait for its enemy, which nobody kills
  d.Tutorial = true;
  d.points.push_back({"gateC", {0, 0, 1.5f}, {}});
  d.points.push_back({"spot", {0, 0, 16.5f}, {}});
  d.EC = {EnemyType::NormalEnemyNoWeapon, 0, "spot", 0.3f};
  LevelBalance::Outcome tutorial = LevelBalance::Idle(d);
  EXPECT_NEAR(tutorial.firstArrival, 15, 0.1);  // 7.5 world units
  EXPECT_NEAR(tutorial.gateFalls, 15 + 49 + 0.2, 1);
}

TEST(LevelBalanceTest, RangedEnemiesShootFromTwoMetresOutAndAShootingBossInTheGateAreaBurstsIt) {
  LevelData d = LevelCatalogue::Fallback();  // targets at x = +-1.2, 1.5 m in front of the gate
  d.EnemiesInformation.resize(1);
  d.EnemiesInformation[0].Enemies = {{EnemyType::MercenaryArcherWithOnlyBow, false, 0}};
  const float walk = std::sqrt(4.2f * 4.2f + 21.5f * 21.5f) * WorldScale::kPerMetre;  // world units
  LevelBalance::Ranged bow = LevelBalance::RangedAttackOf(EnemyType::MercenaryArcherWithOnlyBow);
  // 150 arrows of 0.1 bring down the 15 of the gate.
  LevelBalance::Outcome archer = LevelBalance::Idle(d);
  EXPECT_EQ(archer.firstArrival, -1) << "it never reaches the gate";
  EXPECT_NEAR(archer.gateFalls, (walk - 2) / 0.5f + bow.firstShot + 149 * bow.interval + 0.2f, 0.1);
  EXPECT_EQ(archer.cause, "strikes");

  // The dragon sent to the gate itself walks into the gate area before it stops (2 world units,
  // 4 drawn m, short of its target).
  d.EnemiesInformation[0].Enemies = {{EnemyType::EnemyTheDragonBoss, false, 0}};
  d.points.push_back({"gate", {0, 0, 0}, {}});
  d.EnemiesInformation[0].GatesDirection = {"gate"};
  LevelBalance::Outcome dragon = LevelBalance::Idle(d);
  EXPECT_EQ(dragon.cause, "boss");
  // Sent to a point 12 m out, it stops short of the area and shoots.
  d.points.push_back({"far", {0, 0, 12}, {}});
  d.EnemiesInformation[0].GatesDirection = {"far"};
  LevelBalance::Outcome shooting = LevelBalance::Idle(d);
  EXPECT_EQ(shooting.cause, "strikes");
  EXPECT_GT(shooting.gateFalls, dragon.gateFalls);
}

}  // namespace
}  // namespace wb
