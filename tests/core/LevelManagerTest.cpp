/*
 * Checks which level LevelManager places, given the stored level number, position index, order and
 * bonus flag. Templates carry a marker in TimerValue, and Played() reads it back from the placed
 * copy. The choice is made during the first frame after Manager(), so a test must store its order
 * and index before calling rt.Frame(). Stored indexes count from 1, while list positions and order
 * entries count from 0.
 */
#include <gtest/gtest.h>

#include "core/GameKeys.h"
#include "core/EnemyStandIns.h"
#include "core/LevelManager.h"
#include "platform/Animation.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Storage.h"

using namespace wb;

namespace {

// A catalogue of n level templates; each carries its catalogue index in TimerValue so a placed
// copy tells which template it came from (the names are relabelled by the order).
struct LevelManagerTest : ::testing::Test {
  Runtime rt;
  PrefsStore store;
  std::vector<Ref<LevelInfo>> catalogue;
  Ref<LevelInfo> reserve;

  // The store must be current before GameKeys is added, since its seed writes the starting level
  // and index there.
  LevelManagerTest() {
    PrefsStore::SetCurrent(&store);
    Log::SetQuiet(true);
    Log::ClearRecent();
    GameObject::Create("GameKeys")->AddComponent<GameKeys>();  // fresh-install seed: Level 1, LevelsIndex 1
  }
  ~LevelManagerTest() override {
    PrefsStore::SetCurrent(nullptr);
    Log::SetQuiet(false);
  }

  // While the ScopedBuildTarget lives, new objects are built among the runtime's templates and not
  // in the live scene. The marker is what Played() later reports.
  LevelInfo* Template(const std::string& name, float marker) {
    ScopedBuildTarget t(rt.templates());
    GameObject* go = GameObject::Create(name);
    LevelInfo& info = go->AddComponent<LevelInfo>();
    info.TimerValue = marker;
    return &info;
  }
  void MakeCatalogue(int n) {
    // Names start at 1 but markers at 0, so "Level 1" has marker 0. The reserve's 100 lies well
    // outside the markers of these small catalogues.
    for (int i = 0; i < n; ++i) catalogue.push_back(Template("Level " + std::to_string(i + 1), float(i)));
    reserve = Template("Reserve", 100);
  }
  // Adding the component already sets instance and LevelParent; the catalogue is assigned
  // afterwards, which works because the level is not chosen until the next frame.
  LevelManager& Manager() {
    LevelManager& lm = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    lm.Levels = catalogue;
    lm.ReserveLevel = reserve;
    return lm;
  }
  std::vector<int> StoredOrder() { return GameKeys::instance->GetLevelRandomizationOrder().order; }
  void StoreOrder(std::vector<int> order) { GameKeys::instance->SetLevelRandomizationOrder({std::move(order)}); }
  // Answers -1 when no level was placed, a value no template here uses as its marker.
  static float Played(LevelManager& lm) { return lm.CurrentLevel ? lm.CurrentLevel->TimerValue : -1; }
};

}  // namespace

TEST_F(LevelManagerTest, TheFirstStartEverStoresAnIdentityOrderAndPlaysEntryZeroWithItsTutorialEnemyFrozen) {
  MakeCatalogue(5);
  {
    // This scope must end before Manager() is called, or the manager would be built among the
    // templates too.
    ScopedBuildTarget t(rt.templates());
    GameObject* tutorialEnemy = GameObject::Create("tutorial enemy", &catalogue[0]->transform());
    catalogue[0]->EC = &tutorialEnemy->AddComponent<EnemyController>();
    GameObject::Create("model", &tutorialEnemy->transform())->AddComponent<Animator>();
  }
  LevelManager& lm = Manager();
  EXPECT_EQ(LevelManager::instance.get(), &lm);
  EXPECT_EQ(lm.LevelParent->name, "Level Parent");
  rt.Frame();

  EXPECT_EQ(StoredOrder(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(store.GetString("LevelsRandomizationOrder"), R"({"order":[0,1,2,3,4]})");
  EXPECT_EQ(Played(lm), 0);
  EXPECT_EQ(lm.CurrentLevel->transform().parent(), &lm.LevelParent->transform());
  EXPECT_TRUE(lm.CurrentLevel->gameObject().activeInHierarchy());
  // The reserve is labelled 0 like catalogue entry 0, because it stands in for that entry's slot
  // on later passes.
  EXPECT_EQ(reserve->gameObject().name, "0");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(catalogue[size_t(i)]->gameObject().name, std::to_string(i));
  // The copy's own tutorial enemy waits frozen until play starts.
  ASSERT_TRUE(lm.CurrentLevel->EC);
  EXPECT_EQ(lm.CurrentLevel->EC->transform().parent(), &lm.CurrentLevel->transform());
  EXPECT_EQ(lm.CurrentLevel->EC->GetComponentInChildren<Animator>(true)->speed, 0);
  // The template's animator keeps speed 1, which proves that the freeze touched the placed copy
  // alone and did not spoil the template.
  EXPECT_EQ(catalogue[0]->EC->GetComponentInChildren<Animator>(true)->speed, 1);
}

// Index 3 means position 2, and the order holds 4 there, so template 4 plays. Level is still 1, so
// the reserve does not step in and the whole arrangement can be compared.
TEST_F(LevelManagerTest, AStoredOrderDecidesWhichTemplateEachPositionPlays) {
  MakeCatalogue(5);
  StoreOrder({3, 1, 4, 0, 2});
  GameKeys::instance->SetLevelNumberIndex(3);
  LevelManager& lm = Manager();
  rt.Frame();
  EXPECT_EQ(Played(lm), 4);
  std::vector<float> arrangement;
  for (auto& l : lm.Levels) arrangement.push_back(l->TimerValue);
  EXPECT_EQ(arrangement, (std::vector<float>{3, 1, 4, 0, 2}));
  EXPECT_EQ(lm.Levels[2]->gameObject().name, "4");
}

// Four entries cannot cover six templates, so 0 to 5 is stored instead. Index 2 is then position
// 1, which plays template 1 and not the 2 of the old order.
TEST_F(LevelManagerTest, AStoredOrderShorterThanTheCatalogueIsReplacedByTheIdentity) {
  MakeCatalogue(6);
  StoreOrder({3, 2, 1, 0});
  GameKeys::instance->SetLevelNumberIndex(2);
  LevelManager& lm = Manager();
  rt.Frame();
  EXPECT_EQ(StoredOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Played(lm), 1);
}

// The order would put template 2 at position 0, but with the level number at 5 the reserve, marker
// 100, is played there. The level number decides this, not the index, which is 1 here.
TEST_F(LevelManagerTest, FromLevelTwoTheReserveTakesThePlaceOfTheFirstPosition) {
  MakeCatalogue(4);
  StoreOrder({2, 0, 3, 1});
  GameKeys::instance->SetLevelNumber(5);
  GameKeys::instance->SetLevelNumberIndex(1);
  LevelManager& lm = Manager();
  rt.Frame();
  EXPECT_EQ(Played(lm), 100);
  EXPECT_EQ(lm.Levels[0].get(), reserve.get());
}

// Index 9 of three levels becomes 3, and the corrected index is stored as well, so the next load
// starts from a valid one.
TEST_F(LevelManagerTest, AnIndexBeyondTheListIsClampedAndStored) {
  MakeCatalogue(3);
  GameKeys::instance->SetLevelNumberIndex(9);
  LevelManager& lm = Manager();
  rt.Frame();
  EXPECT_EQ(GameKeys::instance->GetLevelNumberIndex(), 3);
  EXPECT_EQ(Played(lm), 2);
}

TEST_F(LevelManagerTest, AnOrderEntryOutsideTheCatalogueIsLoggedAndTheLevelStillPlaced) {
  MakeCatalogue(3);
  // The length matches the catalogue, so the order is not replaced by the identity. Entry 2 is
  // placed, 7 is refused, and index 1 still plays template 2.
  StoreOrder({2, 7, 0});
  LevelManager& lm = Manager();
  rt.Frame();
  EXPECT_NE(Log::Recent().find("stored level order names catalogue entry 7 of 3"), std::string::npos);
  EXPECT_EQ(lm.Levels[0]->TimerValue, 2);  // the arrangement reached before the fault is kept
  EXPECT_EQ(Played(lm), 2);
}

// The reserve keeps position 0 (catalogue entry 0's slot) through every reshuffle: a later pass
// plays the reserve first and then every other level once, never the first level again. An order
// stored before, with entry 0 further down and one level hidden under the reserve, is mended.
TEST_F(LevelManagerTest, AReshuffleKeepsTheReserveSlotFirstAndEveryOtherLevelInThePass) {
  MakeCatalogue(5);
  LevelManager& lm = Manager();
  struct Case { std::vector<int> stored; unsigned seed; };
  // The first two orders already start with 0. In {3,0,4,1,2} template 3 sits at position 0,
  // hidden by the reserve, and must return among the other levels after the reshuffle. Fixed seeds
  // make each run repeatable.
  for (const Case& c : {Case{{0, 1, 2, 3, 4}, 12}, Case{{0, 3, 1, 4, 2}, 5}, Case{{3, 0, 4, 1, 2}, 7}, Case{{2, 4, 3, 0, 1}, 99}}) {
    SCOPED_TRACE(::testing::PrintToString(c.stored));
    StoreOrder(c.stored);
    // The previous round left Levels rearranged with the reserve in front; the check below must
    // start from the catalogue's own arrangement.
    lm.Levels = catalogue;
    lm.CheckRandamizationOrderStatus();
    lm.Levels[0] = reserve;  // as a load from level 2 on places it
    Random::InitState(c.seed);
    lm.LevelsArrayReshuffle();
    EXPECT_EQ(lm.Levels[0].get(), reserve.get());
    std::vector<int> order = StoredOrder();
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0], 0);
    // The shuffled part is sorted before comparing, so the test demands that each level appears
    // once without fixing the random sequence.
    std::sort(order.begin() + 1, order.end());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  }
}

// Digits are joined across the whole name, so "Level 1 part 3" reads as 13, not 1 or 3. A name
// without digits gives 0, the same label as catalogue entry 0.
TEST_F(LevelManagerTest, LabelsAreTheDigitsOfANameInOrder) {
  EXPECT_EQ(LevelManager::Label("12"), 12);
  EXPECT_EQ(LevelManager::Label("Level 1 part 3"), 13);
  EXPECT_EQ(LevelManager::Label("Reserve"), 0);
}

// Bonus index 2 is position 1 of {2,0,1}, which names template 0 with marker 10. An enemy manager
// is present and that template has an enemy to make, so the empty enemiesList shows that a bonus
// load skips creation.
TEST_F(LevelManagerTest, ABonusLoadPlacesTheStoredBonusPositionWithoutMakingEnemies) {
  MakeCatalogue(2);
  std::vector<Ref<LevelInfo>> bonus{Template("B0", 10), Template("B1", 11), Template("B2", 12)};
  GameKeys::instance->SetIsBonusLevel(1);
  GameKeys::instance->SetBonusLevelNumberIndex(2);
  GameKeys::instance->SetBonusLevelRandomizationOrder({{2, 0, 1}});
  MakeStandInEnemyManager(rt);
  EnemyWaveClass wave;
  wave.Enemies.push_back(EnemyType{});
  bonus[0]->EnemiesInformation.push_back(wave);  // the one that plays
  LevelManager& lm = Manager();
  lm.BonusLevel = bonus;
  rt.Frame();
  EXPECT_TRUE(lm.PlayingBonusLevel);
  EXPECT_EQ(Played(lm), 10);
  EXPECT_TRUE(lm.CurrentLevel->EnemiesInformation[0].enemiesList.empty());
  EXPECT_FALSE(GameKeys::instance->LevelRandomizationOrderHasKey());  // the normal order is left alone
}

// An empty bonus catalogue falls back to normal level selection. The stored bonus flag is cleared
// too, so the following load does not ask for a bonus level again.
TEST_F(LevelManagerTest, ABonusLoadWithAnEmptyBonusCataloguePlaysTheNormalLevel) {
  MakeCatalogue(2);
  GameKeys::instance->SetIsBonusLevel(1);
  LevelManager& lm = Manager();
  rt.Frame();
  EXPECT_FALSE(lm.PlayingBonusLevel);
  EXPECT_EQ(Played(lm), 0);  // the next normal level, not a scene waiting for ever
  EXPECT_FALSE(GameKeys::instance->IsBonusLevel());
  EXPECT_NE(Log::Recent().find("bonus level catalogue is empty"), std::string::npos);
}
