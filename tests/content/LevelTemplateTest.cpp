/*
 * Builds the level templates from the shipped catalogue and checks them against the data they came
 * from. The first two tests look at the templates themselves, with and without a callback that
 * makes the tutorial enemy. The last hands them to a LevelManager, runs a frame and inspects the
 * level placed in the active scene. Templates are kept per runtime, so each test's fresh Runtime
 * lets it choose how they are built.
 */
#include <gtest/gtest.h>

#include "battlefield/GateAreaDetector.h"
#include "battlefield/GateInfo.h"
#include "content/LevelStateDump.h"
#include "content/LevelTemplates.h"
#include "core/WorldScale.h"
#include "core/GameKeys.h"
#include "core/LevelManager.h"
#include "enemies/EnemyController.h"
#include "platform/Automation.h"
#include "platform/Effects.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace wb {
namespace {

// The store is made current before a test body runs and detached in the destructor body, which
// runs while the store member is still alive. No current pointer is left to a dead store for the
// next test.
struct LevelTemplateTest : ::testing::Test {
  Runtime rt;
  PrefsStore store;
  LevelTemplateTest() { PrefsStore::SetCurrent(&store); }
  ~LevelTemplateTest() override { PrefsStore::SetCurrent(nullptr); }
};

TEST_F(LevelTemplateTest, EveryShippedLevelBuildsAReadableBattlefieldWithItsWavesWired) {
  int madeEnemies = 0;
  // The first Get of a runtime builds the templates, so the enemy maker has to be passed here. The
  // counter shows that it is called for a single level out of the whole catalogue.
  LevelTemplates& lt = LevelTemplates::Get([&](const EnemyType&) {
    ++madeEnemies;
    GameObject* enemy = GameObject::Create("tutorial enemy");
    enemy->AddComponent<EnemyController>();
    return enemy;
  });
  EXPECT_TRUE(lt.problems.empty());
  EXPECT_EQ(&LevelTemplates::Get(), &lt);  // built once per runtime
  LevelCatalogue cat = LevelCatalogue::Load(LevelCatalogue::DefaultDirectory());
  ASSERT_EQ(lt.Levels.size(), cat.Levels.size());
  EXPECT_EQ(madeEnemies, 1);  // the tutorial's

  for (size_t i = 0; i < lt.Levels.size(); ++i) {
    const LevelData& d = cat.Levels[i];
    LevelInfo& info = *lt.Levels[i];
    SCOPED_TRACE(d.name);
    EXPECT_EQ(info.gameObject().scene(), &rt.templates());
    Transform& root = info.transform();
    for (const char* part : {"Field/Battlefield/Ground", "Field/Battlefield/Castle", "Field/Battlefield/Roads", "Field/Gate", "Field/Player Position"})
      EXPECT_NE(root.Find(part), nullptr) << part;
    EXPECT_GT(root.Find("Field/Battlefield/Props")->childCount(), 10);
    EXPECT_GT(root.Find("Field/Battlefield/Camps")->childCount(), 0);
    ASSERT_TRUE(info.gatesinfo);
    ASSERT_TRUE(info.gateAreaDetector);
    ASSERT_TRUE(info.PlayerPosition);
    EXPECT_EQ(info.PlayerPosition->position(), d.PlayerPosition.position.v() * WorldScale::kPerMetre);  // drawn metres
    ASSERT_EQ(info.EnemiesInformation.size(), d.EnemiesInformation.size());
    // Waves, enemies and spawn points are matched by index, so a template has to keep the order of
    // the data.
    for (size_t w = 0; w < d.EnemiesInformation.size(); ++w) {
      const EnemyWaveClass& wave = info.EnemiesInformation[w];
      ASSERT_EQ(wave.Enemies.size(), d.EnemiesInformation[w].Enemies.size());
      for (size_t e = 0; e < wave.Enemies.size(); ++e) {
        EXPECT_EQ(int(wave.Enemies[e].enemyType), d.EnemiesInformation[w].Enemies[e].enemyType);
        EXPECT_EQ(wave.Enemies[e].Run, d.EnemiesInformation[w].Enemies[e].Run);
      }
      for (size_t s = 0; s < wave.SpawnPoints.size(); ++s) {
        ASSERT_TRUE(wave.SpawnPoints[s]);
        // The data refers to spawn points by name and the template by Transform; comparing names
        // shows that each lookup found the right object.
        EXPECT_EQ(wave.SpawnPoints[s]->gameObject().name, d.EnemiesInformation[w].SpawnPoints[s]);
      }
      for (auto& g : wave.GatesDirection) EXPECT_TRUE(g);
    }
  }
  EXPECT_TRUE(lt.Levels[0]->EC);
  EXPECT_EQ(lt.Levels[0]->EC->transform().parent(), &lt.Levels[0]->transform());
  EXPECT_FLOAT_EQ(lt.Levels[0]->EC->doordamage, cat.Levels[0].EC.doordamage);
}

// With no maker the first level cannot wait for a tutorial enemy's death, so it drops Tutorial and
// sets DirectStart, and the log says why.
TEST_F(LevelTemplateTest, ATutorialLevelWithoutItsEnemyPlaysAsAPlainLevel) {
  Log::SetQuiet(true);
  LevelTemplates& lt = LevelTemplates::Get();  // no enemy maker
  Log::SetQuiet(false);
  EXPECT_FALSE(lt.Levels[0]->Tutorial);
  EXPECT_TRUE(lt.Levels[0]->DirectStart);
  EXPECT_NE(Log::Recent().find("no tutorial enemy could be made"), std::string::npos);
}

TEST_F(LevelTemplateTest, APlacedLevelCopiesItsTemplateWithTheReferencesInsideTheCopy) {
  Log::SetQuiet(true);  // no enemies exist here: the level logs that it could make none
  GameObject::Create("GameKeys")->AddComponent<GameKeys>();
  LevelManager& lm = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
  // The manager gets its templates before the first frame runs, since CurrentLevel is expected
  // right after that frame.
  LevelTemplates::Get().FillLevelManager(lm);
  rt.Frame();
  Log::SetQuiet(false);
  ASSERT_TRUE(lm.CurrentLevel);
  LevelInfo& level = *lm.CurrentLevel;
  EXPECT_EQ(level.gameObject().scene(), &rt.activeScene());
  // The template sits in a separate scene. A reference copied without being redirected would still
  // point there and fail these parent checks.
  EXPECT_TRUE(level.gatesinfo->gameObject().transform().IsChildOf(level.transform()));
  EXPECT_TRUE(level.gateAreaDetector->transform().IsChildOf(level.transform()));
  EXPECT_TRUE(level.EnemiesInformation[0].SpawnPoints[0]->IsChildOf(level.transform()));
  EXPECT_FLOAT_EQ(level.gateAreaDetector->TotalLife, 15);
  EXPECT_EQ(level.gateAreaDetector->Lock_, GateAreaDetector::kGreen);
  RegisterLevelStateDump();
  Json dump = StateDump::Get().Collect();
  // The dump is compared with the live level, so it must describe the placed copy and not the
  // template.
  EXPECT_EQ(dump["level"]["totalEnemiesToKill"], level.totalEnemiesToKill);
  EXPECT_EQ(dump["level"]["waves"].size(), level.EnemiesInformation.size());
  EXPECT_EQ(dump["gate"]["life"], 15.0);
  ASSERT_TRUE(RenderWorld::Of(rt.activeScene()));
  EXPECT_GT(RenderWorld::Of(rt.activeScene())->meshRenderers().size(), 100u);
}

}  // namespace
}  // namespace wb
