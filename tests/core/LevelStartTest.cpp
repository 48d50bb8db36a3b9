// The shipped levels placed in the gameplay scene as the game builds it: the level-start
// interface, the door health bar and the timer, and the two ways a level ends.

#include <gtest/gtest.h>

#include <algorithm>

#include "battlefield/GateAreaDetector.h"
#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "fixtures/GameScene.h"
#include "interface/UIManager.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/Ui.h"
#include "player/ArrowInfo.h"
#include "services/AdsManager.h"

using namespace wb;
using State = GameManager::GameState;

namespace {
// This Play hides the base one and returns nothing, as ASSERT_TRUE needs a void function. A failed
// load therefore ends only Play itself and the test body still goes on, so look at the first
// failure reported.
struct LevelStartTest : test::GameSceneTest {
  // A gameplay load of this level at this catalogue position (the fresh order is the identity).
  void Play(int level, int index) { ASSERT_TRUE(GameScene::Play(level, index)); }
  // Goes through the placed level, so it may be called only after Play.
  GateAreaDetector& Gate() { return *Level()->gateAreaDetector; }
  // Makes a bare enemy by hand rather than waiting for a wave. It hangs under the EnemyManager, so
  // Play must come first, and a test can tell from its parent whether the gate has since moved it.
  // The tag and the kind are set before it is handed to the gate.
  EnemyController& Enemy(EnemyType::Type kind) {
    GameObject* go = GameObject::Create("enemy", &EnemyManager::instance->transform());
    go->tag = "Enemy";
    go->transform().SetPosition({0, 0, 2.5f});
    EnemyController& ec = go->AddComponent<EnemyController>();
    ec.MyType.enemyType = kind;
    return ec;
  }
};
}  // namespace

TEST_F(LevelStartTest, TheLevelNumberAndTheFirstLevelsHints) {
  Play(1, 1);
  EXPECT_EQ(TextOf(Ui().GamePlayLevelNumberText), "Level 1");
  EXPECT_FALSE(Shown(Ui().BowSkinSelectionParent));

  Play(2, 2);
  EXPECT_EQ(TextOf(Ui().GamePlayLevelNumberText), "Level 2");
  EXPECT_FALSE(Shown(Ui().BowSkinSelectionParent));
  EXPECT_TRUE(Shown(Ui().ArrowUpgradeTutorial)) << "no arrow upgrade bought yet";
  EXPECT_FALSE(Shown(Ui().TutorialOff));
  // Compared as raw pointers: both must name the very same object, not two alike.
  EXPECT_EQ(LevelManager::instance->Levels[0].get(), LevelManager::instance->ReserveLevel.get());

  Play(8, 8);  // the ogre's bridge, a boss level
  EXPECT_TRUE(Level()->BossLevel);
  EXPECT_TRUE(Ui().GamePlayBossHealthParent->activeSelf()) << "shown with the play screen";
}

TEST_F(LevelStartTest, ATimedLevelIsAnnouncedAndCountsDownFromItsFirstFrameOfPlay) {
  Play(6, 6);
  ASSERT_TRUE(Level()->ShowTimer);
  EXPECT_EQ(TextOf(Ui().GamePlayLevelNumberText), "Bonus Level ");
  EXPECT_EQ(TextOf(Ui().MainMenuBonusLevelTextInformation),
            "Kill as many as you can within the time limit of +45 seconds");
  EXPECT_TRUE(Shown(Ui().MainMenuBonusLevelTextInformation->gameObject()));
  Gm().GameStart();
  rt.Frame();
  // One frame of 1/60 s leaves about 44.98 of the 45 seconds, and the text shows whole seconds
  // rounded down, hence 44.
  EXPECT_EQ(TextOf(Ui().GamePlayTimerText), "00:00:44");
  // With the frame already played this runs just past the 45 second limit. The further frame below
  // lets the win take hold before the state is read.
  Seconds(45);
  EXPECT_FALSE(Level()->timerOn);
  rt.Frame();
  EXPECT_EQ(Gm().gamestate, State::LevelComplete) << "the time is up: won, whatever the kills";
}

TEST_F(LevelStartTest, GateUpgradesMoveTheDoorHealthBarAndItsLifeFollowsTheStoredHealth) {
  // Both values are stored before Play, because it is the loading level that has to pick them up.
  store.SetInt("GateUpgradeCount", 5);
  store.SetFloat("GateHealth", 20);
  Play(3, 3);
  Seconds(0.3f);
  auto* bar = Ui().GamePlayDoorHealthBarParent->GetComponent<RectTransform>();
  EXPECT_NEAR(bar->anchoredPosition().x, -37.5f, 1e-3);
  EXPECT_NEAR(Ui().GamePlayDoorHealthBarBG->transform().localScale().x, 1.25f, 1e-4);
  // The stored 20 replaces the 15 that the gate has in the tests that store nothing.
  EXPECT_FLOAT_EQ(Gate().TotalLife, 20);
}

TEST_F(LevelStartTest, TheLifeBarFillsColoursAndPulsesAsTheGateWears) {
  Play(3, 3);
  Gm().GameStart();
  Image& fill = *Ui().GamePlayDoorHealthFillBar;
  // 15 - 7.4 = 7.6, and 7.6 / 15 is about 0.507, just over the half where the colour changes. The
  // fill is right at once, while the colour is read only after ten seconds because it needs time
  // to settle.
  Gate().HitOnDoor(7.4f, nullptr);  // 7.6 of 15 left
  EXPECT_NEAR(fill.fillAmount(), 7.6f / 15, 1e-4);
  Seconds(10.1f);
  EXPECT_NEAR(fill.color.g, 1, 1e-3);  // still green above half
  // 7.6 - 0.2 = 7.4, and 7.4 / 15 is about 0.493, so this small hit is enough to cross the half.
  Gate().HitOnDoor(0.2f, nullptr);     // 49 % left: orange
  Seconds(10.1f);
  EXPECT_NEAR(fill.color.r, 1, 1e-3);
  EXPECT_NEAR(fill.color.g, 165 / 255.0f, 1e-3);
  // The parent's name doubles as the mark that the pulse has begun, so it is checked on both sides
  // of the threshold. Renaming that object would upset this.
  EXPECT_NE(Ui().GamePlayDoorHealthBarParent->name, "Already Set Animation");
  // 7.4 - 6 = 1.4, and 1.4 / 15 is about 0.093.
  Gate().HitOnDoor(6, nullptr);  // 1.4 of 15: under a tenth
  EXPECT_EQ(Ui().GamePlayDoorHealthBarParent->name, "Already Set Animation");
  Seconds(0.25f);
  // The bounds only ask that the bar is away from its resting size of 1, without fixing the exact
  // point of the swing.
  float pulse = Ui().GamePlayDoorHealthBarParent->transform().localScale().x;
  EXPECT_GT(pulse, 1.01f);
  EXPECT_LT(pulse, 1.1f);
}

TEST_F(LevelStartTest, ReachingTheKillGoalWinsTheLevel) {
  Play(3, 3);
  Gm().GameStart();
  // The goal is lowered so that two reported kills reach it. Each call below stands for one kill,
  // with no enemy needed.
  Level()->totalEnemiesToKill = 2;
  Level()->EnemyDeadCheckLevelComplete();
  // Longer than the 1 s delay before a level ends, so a win set off too early by the first kill
  // would show here.
  Seconds(1.2f);
  EXPECT_EQ(Gm().gamestate, State::GamePlay);
  Level()->EnemyDeadCheckLevelComplete();
  Seconds(0.9f);
  EXPECT_EQ(Gm().gamestate, State::GamePlay) << "the level ends 1 s after the last kill";
  // 0.9 + 0.2 = 1.1 s after the last kill, just past the delay.
  Seconds(0.2f);
  EXPECT_EQ(Gm().gamestate, State::LevelComplete);
}

TEST_F(LevelStartTest, TheDemonBossAtTheGateLosesTheGameAtFullLife) {
  Play(3, 3);
  Gm().GameStart();
  Gate().OnArrival(Enemy(EnemyType::EnemyDemonBoss).gameObject());
  // The loss has to fall between 1.9 s and 2.0 s after the arrival: play still runs at the first
  // check and is over at the second.
  Seconds(1.75f + 0.15f);
  EXPECT_EQ(Gm().gamestate, State::GamePlay);
  Seconds(0.1f);
  EXPECT_EQ(Gm().gamestate, State::GameOver);
  // Nothing here calls HitOnDoor: the boss's arrival alone takes the whole life.
  EXPECT_FLOAT_EQ(Gate().life, 0);

  // A soldier arriving after the game is lost is carried in at once; a boss is not.
  EnemyController& late = Enemy(EnemyType::NormalEnemyWithWeapon);
  Gate().OnArrival(late.gameObject());
  EXPECT_EQ(late.gameObject().name, "reachedgate");
  EXPECT_EQ(late.transform().parent()->gameObject().name, "InsideGate");
  EnemyController& lateBoss = Enemy(EnemyType::EnemyDemonBoss);
  Gate().OnArrival(lateBoss.gameObject());
  // Still under the parent that Enemy() gave it, so the gate has not carried it in.
  EXPECT_EQ(lateBoss.transform().parent(), &EnemyManager::instance->transform());
}

TEST_F(LevelStartTest, EnemyProjectilesAndStrikesOnTheGateTakeLifeWithTheirSounds) {
  Play(3, 3);
  Gm().GameStart();
  // Cleared after the start of play, so that the counts below begin with the first projectile.
  AudioService::Get().ClearLog();
  // The damage travels on the projectile's own ArrowInfo and the catapult flag picks which hit
  // sound goes with it. The object is handed straight to OnArrival, with no flight or collision.
  auto projectile = [&](bool catapult, float damage) {
    GameObject* go = GameObject::Create(catapult ? "stone" : "arrow");
    go->tag = "EnemyArrow";
    ArrowInfo& a = go->AddComponent<ArrowInfo>();
    a.AIInfo_.AI = true;
    a.AIInfo_.AIArrowDemage = damage;
    a.ArrowType.EnemyCatapultWeapon = catapult;
    Gate().OnArrival(*go);
  };
  projectile(true, 0.5f);
  projectile(false, 0.25f);
  EXPECT_FLOAT_EQ(Gate().life, 15 - 0.75f);
  std::vector<std::string> clips;
  for (auto& r : AudioService::Get().log()) clips.push_back(r.clip);
  // Matches only at the start of a clip's name, so "archer_door_hit" is not counted as a
  // "door_hit" although it contains those words.
  auto played = [&](const std::string& bank) {
    return std::count_if(clips.begin(), clips.end(), [&](const std::string& c) { return c.rfind(bank, 0) == 0; });
  };
  EXPECT_EQ(played("catapult_weapon_door_hit"), 1);
  EXPECT_EQ(played("archer_door_hit"), 1);
  EXPECT_EQ(played("door_hit"), 2) << "and the door's own knock for each";

  // A strike without a source of its own still sounds; once the level is decided nothing does.
  Gate().HitOnDoor(0.1f, nullptr);
  Gm().gamestate = State::GameOver;
  Gate().HitOnDoor(0.1f, nullptr);
  // The log itself was not cleared, so the list is rebuilt from all of it: two knocks from the
  // projectiles and one from the strike during play make 3, and the strike after the game was over
  // adds none.
  clips.clear();
  for (auto& r : AudioService::Get().log()) clips.push_back(r.clip);
  EXPECT_EQ(played("door_hit"), 3);
}
