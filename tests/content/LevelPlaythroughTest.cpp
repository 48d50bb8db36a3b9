// Every untimed level played by an idle player in the gameplay scene as the game builds it, with
// the enemy content: the enemies walk from their camps, strike the gate through their animation
// events and burst it. An untimed level must hold for its first 20 s and be lost within 5
// minutes; a timed one is won when its time is up, whatever reached the gate.

#include <gtest/gtest.h>

#include <cstdio>

#include "battlefield/GateAreaDetector.h"
#include "content/LevelBalance.h"
#include "content/LevelCatalogue.h"
#include "core/GameManager.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "fixtures/GameScene.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/Time.h"
#include "services/AdsManager.h"

using namespace wb;
using State = GameManager::GameState;

namespace {

// Every catalogue position plays at the same "LevelsIndex"; the reserve plays position 0 from
// level 2 on.
struct Slot {
  int level, index;
  const char* name;
};

class GameFixture : public test::GameScene {
 protected:
  // Every enemy of the level that is out on the field and still alive.
  static std::vector<EnemyController*> Sent(LevelInfo& level) {
    std::vector<EnemyController*> out;
    for (auto& w : level.EnemiesInformation)
      for (auto& e : w.enemiesList)
        if (e && e->gameObject().activeInHierarchy() && !e->dead) out.push_back(e);
    return out;
  }
};

class LevelPlaythroughTest : public GameFixture, public ::testing::TestWithParam<Slot> {};
struct LevelWinTest : GameFixture, ::testing::Test {};

TEST_P(LevelPlaythroughTest, AnIdlePlayerHoldsTwentySecondsAndLosesWithinFiveMinutes) {
  LevelInfo* level = Play(GetParam().level, GetParam().index);
  ASSERT_TRUE(level);
  GameManager& gm = *GameManager::instance;
  gm.GameStart();
  double start = Time::time();
  while (gm.gamestate == State::GamePlay && Time::time() - start < LevelBalance::kLossSeconds + 1) rt.Frame();
  double ended = Time::time() - start;
  std::printf("%-18s %s after %5.1f s\n", GetParam().name, GameManager::StateName(gm.gamestate), ended);
  if (level->ShowTimer) {
    EXPECT_EQ(gm.gamestate, State::LevelComplete);
    EXPECT_NEAR(ended, level->TimerValue, 0.1);
    return;
  }
  EXPECT_EQ(gm.gamestate, State::GameOver);
  EXPECT_GT(ended, LevelBalance::kQuietSeconds);
  EXPECT_LE(ended, LevelBalance::kLossSeconds);
}

TEST_F(LevelWinTest, TheTutorialEnemysDeathSendsTheWavesAndKillingTheGoalWinsTheLevel) {
  LevelInfo* level = Play(1, 1);
  ASSERT_TRUE(level && level->Tutorial && level->EC);
  GameManager& gm = *GameManager::instance;
  gm.GameStart();
  rt.Frames(60);
  EXPECT_TRUE(Sent(*level).empty()) << "the waves wait for the tutorial enemy";
  level->EC->EnemyDeath(true);
  EXPECT_FALSE(level->Tutorial);
  EXPECT_EQ(level->EnemiesKillCount, 1);
  // Shoot down each enemy as it comes; the last kill ends the level a second later.
  double start = Time::time();
  while (gm.gamestate == State::GamePlay && Time::time() - start < 60) {
    for (EnemyController* e : Sent(*level)) e->EnemyDeath(false);
    rt.Frame();
  }
  EXPECT_EQ(gm.gamestate, State::LevelComplete);
  EXPECT_EQ(level->EnemiesKillCount, level->totalEnemiesToKill);
  EXPECT_FALSE(level->gateAreaDetector->End);
}

constexpr int kHandMade = 22;

std::vector<Slot> Slots() {
  // The names outlive the test run: the parameters point into them.
  static const LevelCatalogue cat = LevelCatalogue::Load(LevelCatalogue::DefaultDirectory());
  std::vector<Slot> out;
  int n = int(cat.Levels.size());
  // The idle-player model checks every level; the game itself plays the hand-made levels, the
  // later ones whose enemies the field turns aside or swallows (where the model's straight walk
  // says least), and one in six of the rest, so the suite stays short as the campaign grows.
  for (int i = 0; i < n; ++i) {
    const LevelData& d = cat.Levels[size_t(i)];
    const bool fieldSteers = !d.directionPoints.empty() || !d.deathZones.empty() || !d.countingVolumes.empty();
    if (i < kHandMade || fieldSteers || d.PrincessLevel || i % 6 == 0) out.push_back({i + 1, i + 1, d.name.c_str()});
  }
  out.push_back({n + 1, 1, cat.ReserveLevel.name.c_str()});  // the reserve
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelPlaythroughTest, ::testing::ValuesIn(Slots()),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
