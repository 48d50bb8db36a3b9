// A shipped level played through the game's own gameplay scene: its soldiers come from their
// spawn points, reach the gate and strike it down, or fall to head shots until the level's goal.

#include <gtest/gtest.h>

#include "battlefield/GateAreaDetector.h"
#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyDemage.h"
#include "enemies/EnemyManager.h"
#include "fixtures/GameScene.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "services/AdsManager.h"

namespace wb {
namespace {

using State = GameManager::GameState;

// Plays a whole level in the real gameplay scene, once to defeat and once to victory. Play loads
// the level and starts the game; after that the tests only advance frames and watch the enemies,
// the gate and the game state. In the first nobody resists the soldiers, and in the second each
// one is shot as soon as it appears. Both loops have a time limit, so a level that never ends
// fails its check instead of hanging.
struct EnemyLevel : test::GameSceneTest {
  // "Old Mill Road": twelve unarmed and armed peasants from two camps; twelve kills win it.
  LevelInfo& Play() {
    LevelInfo& level = *GameScene::Play(2, 2);
    // Guards the numbers used below: the second test counts on exactly twelve kills to win.
    EXPECT_EQ(level.totalEnemiesToKill, 12);
    GameManager::instance->GameStart();
    return level;
  }
  std::vector<EnemyController*> Enemies() {
    // Passing true includes inactive objects, because soldiers still waiting to be sent are
    // inactive. Callers filter with activeInHierarchy when they want those on the field.
    return EnemyManager::instance->gameObject().GetComponentsInChildren<EnemyController>(true);
  }
};

TEST_F(EnemyLevel, SoldiersWalkToTheGateStrikeItAndBreakIt) {
  // Stored before Play, so that the gate is set up with it.
  store.SetFloat("GateHealth", 1);  // ten strikes
  LevelInfo& level = Play();
  GateAreaDetector& gate = *level.gateAreaDetector;
  ASSERT_EQ(Enemies().size(), 12u);
  Vector3 camp = Enemies()[0]->transform().position();
  int seconds = 0;
  float firstStrike = -1;
  for (; seconds < 150 && GameManager::instance->gamestate != State::GameOver; ++seconds) {
    rt.Frames(60);
    // Records the index of the second in which the gate first lost life. It stays at -1 if no
    // strike ever comes, which also fails the check for more than 20.
    if (firstStrike < 0 && gate.life < gate.TotalLife) firstStrike = float(seconds);
  }
  EXPECT_EQ(GameManager::instance->gamestate, State::GameOver) << "after " << seconds << " s";
  EXPECT_GT(firstStrike, 20) << "nobody is at the gate in the first 20 s";
  EXPECT_EQ(gate.life, 0);
  EXPECT_TRUE(gate.End);
  EXPECT_EQ(level.EnemiesKillCount, 0);
  int atGate = 0, sent = 0, walked = 0;
  for (EnemyController* e : Enemies()) {
    if (!e->gameObject().activeInHierarchy()) continue;
    ++sent;
    walked += Vector3::Distance(e->transform().position(), camp) > 1;
    // The object's name tells who has arrived, and the gate's own list must agree with that count.
    atGate += e->gameObject().name == "reachedgate";
  }
  EXPECT_GE(walked, sent - 1) << "they left their camps (the last may just have been sent)";
  EXPECT_GE(atGate, 2) << "the strikes came from the soldiers at the gate";
  EXPECT_EQ(gate.myenemyList.size(), size_t(atGate));
}

TEST_F(EnemyLevel, HeadShotsOnTheLevelsGoalOfEnemiesWinIt) {
  LevelInfo& level = Play();
  float full = level.gateAreaDetector->TotalLife;
  // 3600 frames give the level one minute to send all twelve.
  for (int frame = 0; frame < 60 * 60 && GameManager::instance->gamestate != State::LevelComplete; ++frame) {
    rt.Frame();
    for (EnemyController* e : Enemies()) {
      // Leaving out the dead keeps a body from being shot again in later frames, so kills and head
      // shots both end at exactly 12.
      if (!e->gameObject().activeInHierarchy() || e->dead) continue;
      for (EnemyDemage* part : e->gameObject().GetComponentsInChildren<EnemyDemage>())
        if (part->Head) part->EnemyBeingHitByArrow();
    }
  }
  EXPECT_EQ(GameManager::instance->gamestate, State::LevelComplete);
  EXPECT_EQ(level.EnemiesKillCount, 12);
  EXPECT_EQ(level.HeadShotCount, 12);
  // Untouched, since every soldier fell before it could strike.
  EXPECT_EQ(level.gateAreaDetector->life, full);
}

}  // namespace
}  // namespace wb
