/*
 * Drives LevelInfo through enemy creation, the sending of waves, the timer, the door health bar
 * and the hand-over of stored health and camera limits. A test fills EnemiesInformation, calls
 * createEnemies(), which makes the enemies inactive, and then starts the sending and steps frames.
 * An enemy counts as sent once it appears in the scheduler's _enemies list. The fixture sets up
 * the store, GameKeys, the scheduler and the enemy manager first, because the level works with
 * them.
 */
#include <gtest/gtest.h>

#include "battlefield/GateAreaDetector.h"
#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/EnemyStandIns.h"
#include "core/LevelInfo.h"
#include "core/UpdateManager.h"
#include "platform/Effects.h"
#include "platform/Log.h"
#include "player/PlayerCamera.h"
#include "platform/Storage.h"
#include "platform/Time.h"

using namespace wb;

namespace {

// The two raw pointers refer to components living in the runtime, so they are valid only as long
// as rt is.
struct LevelInfoTest : ::testing::Test {
  Runtime rt;
  PrefsStore store;
  EnemyManager* enemies = nullptr;
  UpdateManager* scheduler = nullptr;

  LevelInfoTest() {
    PrefsStore::SetCurrent(&store);
    // Quiet mode does not stop Log::Recent() from collecting, so a test can still search it for an
    // expected message.
    Log::SetQuiet(true);
    Log::ClearRecent();
    GameObject::Create("GameKeys")->AddComponent<GameKeys>();
    scheduler = &GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
    enemies = &MakeStandInEnemyManager(rt);
  }
  ~LevelInfoTest() override {
    PrefsStore::SetCurrent(nullptr);
    Log::SetQuiet(false);
  }
  bool Registered(EnemyController* e) const { return scheduler->_enemies.Contains(e); }
  // Steps frames and notes the time each enemy first showed up at the scheduler.
  std::vector<double> SendTimes(const LevelInfo& level, int frames) {
    // Keeps the first sighting of each enemy, so staying registered does not move its time. Times
    // are taken after a frame has run and are therefore exact to one frame at best.
    std::map<EnemyController*, double> first;
    for (int f = 0; f < frames; ++f) {
      rt.Frame();
      for (auto& wave : level.EnemiesInformation)
        for (auto& e : wave.enemiesList)
          if (Registered(e) && !first.count(e)) first[e] = Time::time();
    }
    std::vector<double> out;
    for (auto& [e, t] : first) out.push_back(t);
    // The map is ordered by enemy address, not by time, so the times must be sorted before gaps
    // between neighbours mean anything.
    std::sort(out.begin(), out.end());
    return out;
  }

  Transform* Point(const std::string& name, Vector3 p, Vector3 angles = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(p);
    go->transform().SetEulerAngles(angles);
    return &go->transform();
  }
  LevelInfo& Level() { return GameObject::Create("level")->AddComponent<LevelInfo>(); }
  // Builds a wave of identical enemies, which a test may then alter one by one. A count of 0 gives
  // a wave that has spawn points but nobody to send.
  static EnemyWaveClass Wave(int enemies, std::vector<Transform*> spawns, std::vector<Transform*> gates) {
    EnemyWaveClass w;
    w.Enemies.assign(size_t(enemies), EnemyType{EnemyType::NormalEnemyWithWeapon});
    for (auto* s : spawns) w.SpawnPoints.push_back(s);
    for (auto* g : gates) w.GatesDirection.push_back(g);
    return w;
  }
};

}  // namespace

// Creation fills each wave's enemiesList and gives each enemy a target from its wave's gates, but
// registers nobody with the scheduler. Both counters still stand at -1 because no enemy has been
// sent. The single enemy of the second wave is changed to a boss, so exactly one entry reaches
// BossEnemyList.
TEST_F(LevelInfoTest, EveryEnemyIsMadeUpFrontInactiveWithARandomTargetAndBossesAreListed) {
  Transform* s = Point("s", {0, 0, 40});
  Transform* g1 = Point("g1", {-1, 0, 1});
  Transform* g2 = Point("g2", {1, 0, 1});
  LevelInfo& level = Level();
  level.EnemiesInformation = {Wave(3, {s}, {g1, g2}), Wave(1, {s}, {g1})};
  level.EnemiesInformation[1].Enemies[0].enemyType = EnemyType::EnemyDemonBoss;
  level.createEnemies();
  ASSERT_EQ(level.EnemiesInformation[0].enemiesList.size(), 3u);
  for (auto& wave : level.EnemiesInformation) {
    EXPECT_EQ(wave.SpawnPointsCount, -1);
    EXPECT_EQ(wave.DirectionPointCount, -1);
    for (auto& e : wave.enemiesList) {
      EXPECT_FALSE(e->gameObject().activeSelf());
      EXPECT_TRUE(e->Direction.get() == g1 || e->Direction.get() == g2);
      EXPECT_EQ(e->transform().parent(), &enemies->transform());
    }
  }
  ASSERT_EQ(level.BossEnemyList.size(), 1u);
  EXPECT_EQ(level.BossEnemyList[0]->MyType.enemyType, EnemyType::EnemyDemonBoss);
  EXPECT_EQ(scheduler->_enemies.size(), 0u);
}

// The second enemy of the first wave cannot be made. The one before it stays in the list, the
// second wave is not begun, and the failure ends in the log instead of reaching the caller.
TEST_F(LevelInfoTest, AFailedCreationIsLoggedAndEndsTheCreation) {
  Transform* s = Point("s", {0, 0, 40});
  LevelInfo& level = Level();
  level.EnemiesInformation = {Wave(2, {s}, {s}), Wave(2, {s}, {s})};
  level.EnemiesInformation[0].Enemies[1] = EnemyType{EnemyType::EnemyDemonBoss, false, 7};  // no such template
  level.createEnemies();
  EXPECT_EQ(level.EnemiesInformation[0].enemiesList.size(), 1u);
  EXPECT_TRUE(level.EnemiesInformation[1].enemiesList.empty());
  EXPECT_NE(Log::Recent().find("creating the level's enemies: no enemy could be made of kind 24"), std::string::npos);
}

TEST_F(LevelInfoTest, ThreeEnemiesOverTwoSpawnPointsAndTwoTargetsInTurnUseZeroOneZero) {
  Transform* s0 = Point("s0", {-5, 0, 40}, {0, 170, 0});
  Transform* s1 = Point("s1", {5, 0, 40}, {0, 190, 0});
  Transform* g0 = Point("g0", {-1, 0, 1});
  Transform* g1 = Point("g1", {1, 0, 1});
  LevelInfo& level = Level();
  // DirectStart lets StartLevelInfo() begin the sending by itself; without it the waves wait for
  // StartSendingEnemies().
  level.DirectStart = true;
  level.EnemiesInformation = {Wave(3, {s0, s1}, {g0, g1})};
  // With the random choice off, targets rotate like spawn points: enemy 2 wraps round to spawn
  // point 0 and gate 0. This makes the expected Direction values predictable.
  level.EnemiesInformation[0].PickRandomDirection = false;
  level.createEnemies();
  level.StartLevelInfo();
  rt.Frames(60);

  auto& list = level.EnemiesInformation[0].enemiesList;
  for (auto& e : list) EXPECT_TRUE(Registered(e));
  EXPECT_EQ(list[0]->transform().position(), s0->position());
  EXPECT_EQ(list[1]->transform().position(), s1->position());
  EXPECT_EQ(list[2]->transform().position(), s0->position());
  EXPECT_NEAR(Quaternion::Angle(list[1]->transform().rotation(), s1->rotation()), 0, 0.01f);
  EXPECT_EQ(list[0]->Direction.get(), g0);
  EXPECT_EQ(list[1]->Direction.get(), g1);
  EXPECT_EQ(list[2]->Direction.get(), g0);
  for (auto& e : list) EXPECT_TRUE(e->gameObject().activeSelf());
  EXPECT_EQ(level.EnemiesInformation[0].SendEnemiesCount, 2);  // never past the last index
}

// The empty middle wave shows that a wave without enemies still takes up time. Six seconds of
// frames leave room for the three sends.
TEST_F(LevelInfoTest, SendsWithinAWaveAreSpacedByTheInBetweenDelayAndWavesByBothDelays) {
  Transform* s = Point("s", {0, 0, 40});
  LevelInfo& level = Level();
  level.DirectStart = true;
  level.EnemiesInformation = {Wave(2, {s}, {s}), Wave(0, {s}, {s}), Wave(1, {s}, {s})};
  level.createEnemies();
  level.StartLevelInfo();
  std::vector<double> sentAt = SendTimes(level, 6 * 60);
  // After sorting, entries 0 and 1 belong to the first wave and entry 2 to the last. The tolerance
  // of 0.02 is a little more than one frame of 1/60 s, the precision of SendTimes().
  ASSERT_EQ(sentAt.size(), 3u);
  // 0.2 s between two sends; an empty wave costs only its 1 s; 0.2 + 1 + 1 between the waves.
  EXPECT_NEAR(sentAt[1] - sentAt[0], 0.2, 0.02);
  EXPECT_NEAR(sentAt[2] - sentAt[1], 0.2 + 1 + 1, 0.03);
}

TEST_F(LevelInfoTest, NothingIsSentBeforePlayUnlessAsked) {
  Transform* s = Point("s", {0, 0, 40});
  LevelInfo& level = Level();
  level.EnemiesInformation = {Wave(2, {s}, {s})};
  level.createEnemies();
  level.StartLevelInfo();  // neither DirectStart nor a tutorial enemy's death
  rt.Frames(120);
  EXPECT_EQ(scheduler->_enemies.size(), 0u);
  level.StartSendingEnemies();
  rt.Frames(60);
  EXPECT_EQ(scheduler->_enemies.size(), 2u);
}

// The tutorial enemy is placed by hand in EC and not made by createEnemies(). It is registered
// within StartLevelInfo() itself, before a frame has run.
TEST_F(LevelInfoTest, ATutorialEnemyIsRegisteredWhenPlayStarts) {
  LevelInfo& level = Level();
  level.Tutorial = true;
  level.EC = &GameObject::Create("tutorial enemy", &level.transform())->AddComponent<EnemyController>();
  level.StartLevelInfo();
  EXPECT_TRUE(Registered(level.EC));
  EXPECT_EQ(scheduler->_enemies.size(), 1u);
}

TEST_F(LevelInfoTest, ATimedLevelOfThirtySecondsShows29OnItsFirstFrameAndEndsWhenTheTimeIsUp) {
  LevelInfo& level = Level();
  level.ShowTimer = true;
  level.TimerValue = 30;
  level.StartLevelInfo();
  level.timerOn = true;
  // One frame takes 1/60 s from 30, leaving about 29.98, and the text drops the fraction, hence
  // 29.
  rt.Frame();
  EXPECT_EQ(LevelInfo::TimeInProperFormat(level.timer), "00:00:29");
  // With the first frame this makes 1799 of the 1800 frames in 30 s, so the timer must still run.
  // The two frames that follow go one past the end, which leaves room for rounding in the summed
  // steps.
  rt.Frames(30 * 60 - 2);
  EXPECT_TRUE(level.timerOn);
  rt.Frames(2);
  EXPECT_FALSE(level.timerOn);
}

// Fractions are cut, not rounded: 29.7 shows 29. 3725 splits into 3600 + 120 + 5, giving 01:02:05.
// A value just below zero, as a last frame can leave it, shows zeros and no minus sign.
TEST_F(LevelInfoTest, TimerTextIsHoursMinutesSecondsOfTwoDigitsEach) {
  EXPECT_EQ(LevelInfo::TimeInProperFormat(29.7f), "00:00:29");
  EXPECT_EQ(LevelInfo::TimeInProperFormat(75), "00:01:15");
  EXPECT_EQ(LevelInfo::TimeInProperFormat(3725), "01:02:05");
  EXPECT_EQ(LevelInfo::TimeInProperFormat(0), "00:00:00");
  EXPECT_EQ(LevelInfo::TimeInProperFormat(-0.01f), "00:00:00");
}

// Each upgrade moves the bar by -7.5 and widens it by 0.05, so five give -37.5 and 1.25. The shape
// stops growing at ten upgrades, and 14 gives the same result.
TEST_F(LevelInfoTest, GateUpgradesMoveAndWidenTheDoorHealthBar) {
  EXPECT_EQ(LevelInfo::DoorHealthBarShape(0), Vector2(0, 1));
  EXPECT_EQ(LevelInfo::DoorHealthBarShape(5), Vector2(-37.5f, 1.25f));
  EXPECT_EQ(LevelInfo::DoorHealthBarShape(10), Vector2(-75, 1.5f));
  EXPECT_EQ(LevelInfo::DoorHealthBarShape(14), Vector2(-75, 1.5f));
}

TEST_F(LevelInfoTest, EnablingTheLevelGivesTheGateTheStoredHealth) {
  GameKeys::instance->SetGateHealth(22);
  GameObject* go = GameObject::Create("level");
  // The object stays inactive while its fields are filled, so that SetActive(true) is the moment
  // the level is enabled. Enabling copies the stored 22 into both TotalLife and life, and clears
  // the head shot count and boss list left from before.
  go->SetActive(false);
  LevelInfo& level = go->AddComponent<LevelInfo>();
  level.gateAreaDetector = &GameObject::Create("gate area", &go->transform())->AddComponent<GateAreaDetector>();
  level.HeadShotCointCount = 4;
  level.BossEnemyList.push_back(&GameObject::Create("boss")->AddComponent<EnemyController>());
  go->SetActive(true);
  EXPECT_FLOAT_EQ(level.gateAreaDetector->TotalLife, 22);
  EXPECT_FLOAT_EQ(level.gateAreaDetector->life, 22);
  EXPECT_EQ(level.HeadShotCointCount, 0);
  EXPECT_TRUE(level.BossEnemyList.empty());
}

TEST_F(LevelInfoTest, KillsCountTowardsTheGoal) {
  LevelInfo& level = Level();
  level.totalEnemiesToKill = 2;
  level.EnemyDeadCheckLevelComplete();
  level.EnemyDeadCheckLevelComplete();
  EXPECT_EQ(level.EnemiesKillCount, 2);
}

TEST_F(LevelInfoTest, APlacedLevelGivesTheCameraItsLimits) {
  GameManager& gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
  GameObject* camera = GameObject::Create("Main Camera");
  gm.cam = &camera->AddComponent<Camera>();
  PlayerCamera& aim = camera->AddComponent<PlayerCamera>();
  GameObject* go = GameObject::Create("level");
  // The limits must be set before the level is enabled, because enabling passes them to the
  // PlayerCamera on the game manager's camera object.
  go->SetActive(false);
  LevelInfo& level = go->AddComponent<LevelInfo>();
  level.MinMaxX = {-40, 30};
  level.MinMaxY = {-10, 20};
  go->SetActive(true);
  EXPECT_EQ(aim.FPS_MinMaxAngles, Vector2(-40, 30));
  EXPECT_EQ(aim.FPS_YMinMaxAngles, Vector2(-10, 20));
}

TEST_F(LevelInfoTest, ASecondStartSendsNoEnemyTwice) {
  Transform* s0 = Point("s0", {-5, 0, 40});
  Transform* s1 = Point("s1", {5, 0, 40});
  LevelInfo& level = Level();
  level.EnemiesInformation = {Wave(2, {s0, s1}, {s0})};
  level.createEnemies();
  level.StartSendingEnemies();
  rt.Frames(60);
  EnemyController* last = level.EnemiesInformation[0].enemiesList[1];
  // Sending places an enemy at its spawn point, so a repeated send would show as a jump from z 10
  // back to 40.
  last->transform().SetPosition({0, 0, 10});  // walked on
  level.SendWithWave();  // a scene trigger starts the waves again
  rt.Frames(60);
  EXPECT_EQ(last->transform().position(), Vector3(0, 0, 10));
  // A dead, removed enemy is inactive just like one still waiting to be sent. Inactivity alone
  // therefore must not make the level send it, or the dead would come back.
  last->dead = true;
  last->gameObject().SetActive(false);  // removed after its death
  level.SendWithWave();
  rt.Frames(60);
  EXPECT_FALSE(last->gameObject().activeSelf());
}
