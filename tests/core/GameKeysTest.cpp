/*
 * Checks how saved settings are seeded, migrated, read and written through GameKeys, on a store
 * that belongs to the test. A test fills the store, then calls Start(), which adds the component
 * and runs the pending migration steps before it returns. The GameVersion marks decide which steps
 * still run, so presetting them isolates a step. Results are read from the store, to see what was
 * written, or through getters, to see what the game receives.
 */
#include <gtest/gtest.h>

#include "core/GameKeys.h"
#include "platform/Log.h"
#include "platform/Storage.h"

using namespace wb;

namespace {
// The constructor makes the store current before a test body can call Start(), because seeding
// writes to the current store. The destructor clears that pointer while the store member is still
// alive.
struct GameKeysTest : ::testing::Test {
  Runtime rt;
  PrefsStore store;
  GameKeysTest() { PrefsStore::SetCurrent(&store); }
  ~GameKeysTest() override { PrefsStore::SetCurrent(nullptr); }
  GameKeys& Start() { return GameObject::Create("GameKeys")->AddComponent<GameKeys>(); }
};
}  // namespace

// With no marks stored, one start runs the seed and leaves five marks at 1. Coins is read with a
// default of -1, so the expected 0 must really have been stored.
TEST_F(GameKeysTest, AFreshInstallIsSeededAndMarked) {
  GameKeys& gk = Start();
  EXPECT_EQ(GameKeys::instance.get(), &gk);
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(store.GetInt("GameVersion" + std::to_string(n), -1), 1) << n;
  EXPECT_EQ(store.GetInt("Level"), 1);
  EXPECT_EQ(store.GetInt("LevelsIndex"), 1);
  EXPECT_EQ(store.GetInt("LevelWin"), 1);
  EXPECT_EQ(store.GetInt("Coins", -1), 0);
  EXPECT_EQ(store.GetInt("Keys"), 3);
  EXPECT_EQ(store.GetInt("ForceUpgrade"), 6);
  EXPECT_EQ(store.GetInt("ArrowsUpgrade0"), 1);
  EXPECT_EQ(store.GetInt("UpgradeLockButton1"), 1);
  EXPECT_EQ(store.GetInt("UpgradeLockButton2"), 2);
  EXPECT_EQ(store.GetInt("UpgradeLockButton3"), 3);
  EXPECT_EQ(store.GetInt("BowSkin1"), 2);
  EXPECT_EQ(store.GetInt("BonusLevel"), 1);
  EXPECT_EQ(store.GetInt("BonusLevelsIndex"), 1);
  EXPECT_FLOAT_EQ(store.GetFloat("EnemyWalkSpeed"), 0.15f);
  EXPECT_FLOAT_EQ(store.GetFloat("EnemyRunSpeed"), 0.5f);
  EXPECT_FALSE(gk.LevelRandomizationOrderHasKey());
  EXPECT_FALSE(gk.HasBonusBonusLevelRandomizationOrder());
}

// Step five lowers levels above 78 to 78, then step two lowers those above 65 to 65 and drops the
// level order. So 100 goes to 78 and then 65, while 65 keeps both number and order. The bonus
// order goes and BonusLevel returns to 1 even at level 12.
TEST_F(GameKeysTest, OldLevelNumbersAreCappedByTheMigration) {
  // stored "Level" -> after migration (steps 5 then 2 in one start)
  struct Case { int level; int expected; bool orderDeleted; };
  for (Case c : {Case{100, 65, true}, Case{79, 65, true}, Case{78, 65, true}, Case{66, 65, true},
                 Case{65, 65, false}, Case{12, 12, false}}) {
    // Wiping the store also removes the marks of the previous round, which would make the next
    // Start() skip its steps.
    store.DeleteAll();
    store.SetInt("Level", c.level);
    store.SetInt("LevelsIndex", c.level);
    store.SetString("LevelsRandomizationOrder", "{\"order\":[1,0]}");
    store.SetString("BonusLevelsRandomizationOrder", "{\"order\":[0]}");
    store.SetInt("BonusLevel", 9);
    store.SetInt("GameVersion1", 1);  // an old install: only the seed ran
    Start();
    EXPECT_EQ(store.GetInt("Level"), c.expected) << c.level;
    EXPECT_EQ(store.GetInt("LevelsIndex"), c.expected) << c.level;
    EXPECT_EQ(store.HasKey("LevelsRandomizationOrder"), !c.orderDeleted) << c.level;
    EXPECT_FALSE(store.HasKey("BonusLevelsRandomizationOrder"));
    EXPECT_EQ(store.GetInt("BonusLevel"), 1);
  }
}

// Marks 1 to 4 are preset, so step five runs alone and 100 stops at 78, not 65. It then sets its
// own mark, which is why the later start leaves 90 alone.
TEST_F(GameKeysTest, StepFiveAloneStopsAt78AndLaterStartsChangeNothing) {
  store.SetInt("Level", 100);
  store.SetInt("LevelsIndex", 100);
  for (int n : {1, 2, 3, 4}) store.SetInt("GameVersion" + std::to_string(n), 1);
  store.SetInt("UpgradeLockButton2", -4);
  Start();
  EXPECT_EQ(store.GetInt("Level"), 78);
  EXPECT_EQ(store.GetInt("LevelsIndex"), 78);
  EXPECT_EQ(store.GetInt("UpgradeLockButton2"), -4);

  store.SetInt("Level", 90);
  store.SetInt("Coins", 55);
  Start();  // the next scene load
  EXPECT_EQ(store.GetInt("Level"), 90);
  EXPECT_EQ(store.GetInt("Coins"), 55);
}

// Step three turns a lock value of 0 back into the button's own number, 3, but keeps the negative
// -2, which stands for a capped track.
TEST_F(GameKeysTest, StepThreeKeepsCappedTracksAndStepFourCopiesTheArrowKind) {
  store.SetInt("GameVersion1", 1);
  store.SetInt("UpgradeLockButton2", -2);
  store.SetInt("UpgradeLockButton3", 0);
  store.SetInt("ArrowSkin", 4);
  Start();
  EXPECT_EQ(store.GetInt("UpgradeLockButton2"), -2);
  EXPECT_EQ(store.GetInt("UpgradeLockButton3"), 3);
  EXPECT_EQ(store.GetInt("CurrentArrowSkin"), 4);
}

// Presetting the five marks prevents seeding, so the first getters meet absent keys and answer
// their own defaults.
TEST_F(GameKeysTest, GettersAnswerTheirDefaultsAndCompositeKeys) {
  store.SetInt("GameVersion1", 1);
  store.SetInt("GameVersion2", 1);
  store.SetInt("GameVersion3", 1);
  store.SetInt("GameVersion4", 1);
  store.SetInt("GameVersion5", 1);
  GameKeys& gk = Start();
  EXPECT_EQ(gk.GetArrowsUpgradesCount(), -1);
  EXPECT_EQ(gk.GetArrowsUpgrades(5), 1);
  EXPECT_FLOAT_EQ(gk.GetGateHealth(), 15);
  EXPECT_EQ(gk.GetGateUpgradesPrice(), 154);
  EXPECT_EQ(gk.GetChestUpgradePrice(), 424);
  EXPECT_EQ(gk.GetCurrentBowSkinSelected(), 1);
  EXPECT_EQ(gk.GetSoundAllow(), 1);
  // Exactly 1 counts as true; being non-zero is not enough, as 2 and -1 show.
  for (auto [stored, expected] : {std::pair{0, false}, {1, true}, {2, false}, {-1, false}}) {
    gk.SetIsBonusLevel(stored);
    EXPECT_EQ(gk.IsBonusLevel(), expected) << stored;
  }
  gk.SetUnlockUpgradeIndex(4, -3);
  gk.SetBowProgression(2, 30.5f);
  gk.SetArrowsUpgrades(3, 7);
  EXPECT_EQ(store.GetInt("UpgradeLockButton4"), -3);
  EXPECT_FLOAT_EQ(store.GetFloat("BowSkinProgression2"), 30.5f);
  EXPECT_EQ(store.GetInt("ArrowsUpgrade3"), 7);
  // The indexes are appended to the prefix without a separator: 2 and 3 give Skin23.
  EXPECT_EQ(GameConstraints::Key(GameConstraints::Skin, 2, 3), "Skin23");
}

TEST_F(GameKeysTest, TheOrderRecordIsCompactJsonAndBadTextReadsEmpty) {
  GameKeys& gk = Start();
  gk.SetLevelRandomizationOrder({{2, 0, 1}});
  EXPECT_EQ(store.GetString("LevelsRandomizationOrder"), "{\"order\":[2,0,1]}");
  EXPECT_EQ(gk.GetLevelRandomizationOrder().order, (std::vector<int>{2, 0, 1}));
  gk.SetBonusLevelRandomizationOrder({{1, 0}});
  EXPECT_EQ(gk.GetBonusLevelRandomizationOrder().order, (std::vector<int>{1, 0}));

  Log::SetQuiet(true);
  // One wrong element empties the whole order: [1,"x"] does not yield a list holding 1. Valid JSON
  // with an array at the top level is refused too, since the record must be an object.
  for (const char* bad : {"{\"order\":[1,\"x\"]}", "not json", "[1,2]"}) {
    store.SetString("LevelsRandomizationOrder", bad);
    EXPECT_TRUE(gk.GetLevelRandomizationOrder().order.empty()) << bad;
  }
  Log::SetQuiet(false);
}

TEST_F(GameKeysTest, StoredValuesOutsideTheirRangeArePutRightOnceAndWrittenBack) {
  // What a hand-edited or damaged store may hold, and what the game plays with instead.
  struct Case { const char* key; PrefsValue stored; PrefsValue read; };
  const Case cases[] = {
      {"ArrowsUpgrade0", 100000, 100},       // a volley the frame cannot carry
      {"ArrowSkin", 999, GameKeys::kArrowKinds - 1},
      {"ArrowSkin", -3, 0},
      {"ForceUpgrade", -5, 1},
      {"GateHealth", -2.0f, 1.0f},           // a gate that falls at the first blow
      {"GateHealth", 20, 20.0f},             // stored as an integer: the number is kept
      {"Coins", -40, 0},
      {"Level", std::string("5"), 5},        // stored as text: still level 5, not level 1
      {"Level", 5.0f, 5},                    // stored as a real
      {"Level", std::string("five"), 1},     // unreadable: the default
      {"LevelsIndex", -4, 1},
      {"IsBonusLevel", 2, 0},                // flags reset rather than clamp
      {"SoundAllow", 7, 1},
      {"BowSkin2", 9, 0},
      {"BowShootSpeed", std::string("inf"), 1.0f},
  };
  GameKeys& gk = Start();
  for (const Case& c : cases) {
    // Several cases share a key, so the entry left by an earlier case is removed first.
    store.DeleteKey(c.key);
    std::visit([&](const auto& v) {
      using V = std::decay_t<decltype(v)>;
      if constexpr (std::is_same_v<V, int>) store.SetInt(c.key, v);
      else if constexpr (std::is_same_v<V, float>) store.SetFloat(c.key, v);
      else store.SetString(c.key, v);
    }, c.stored);
    Log::ClearRecent();
    PrefsValue read;
    std::string key = c.key;
    // A case with a new key needs its own branch here; without one, read stays default-constructed
    // and no getter runs.
    if (key == "ArrowsUpgrade0") read = gk.GetArrowsUpgrades(0);
    else if (key == "ArrowSkin") read = gk.GetArrowSkin();
    else if (key == "ForceUpgrade") read = gk.GetForceUpgrades();
    else if (key == "GateHealth") read = gk.GetGateHealth();
    else if (key == "Coins") read = gk.GetCoins();
    else if (key == "Level") read = gk.GetLevelNumber();
    else if (key == "LevelsIndex") read = gk.GetLevelNumberIndex();
    else if (key == "IsBonusLevel") read = int(gk.IsBonusLevel());
    else if (key == "SoundAllow") read = gk.GetSoundAllow();
    else if (key == "BowSkin2") read = gk.GetUnlockBowSkin(2);
    else if (key == "BowShootSpeed") read = gk.GetBowShootSpeed();
    EXPECT_EQ(read, c.read) << key;
    // Looking at the raw entry proves that the getter repaired the store as well as its answer.
    // GateHealth stored as the integer 20 must now be the real 20.0f.
    const PrefsValue* now = store.Find(key);
    ASSERT_NE(now, nullptr) << key;
    EXPECT_EQ(*now, c.read) << key << ": the store keeps the corrected value";
    EXPECT_NE(Log::Recent().find("\"" + key + "\""), std::string::npos) << key << ": one line names the key";
    Log::ClearRecent();
    (void)gk.GetLevelNumber();
    EXPECT_EQ(Log::Recent(), "") << key << ": a second read is quiet";
  }
}

// Setters apply the limits before storing: infinity becomes 10000 for GateHealth, and the flag
// value 3 becomes 0. The second half, after the log is cleared, shows that values within range are
// stored unchanged and log nothing; -1 is a valid upgrade count.
TEST_F(GameKeysTest, SettersClampAndValidValuesPassUntouched) {
  GameKeys& gk = Start();
  Log::SetQuiet(true);
  gk.SetCoins(2147483647);
  EXPECT_EQ(gk.GetCoins(), GameKeys::kMaxBalance);
  gk.SetArrowSkin(12);
  EXPECT_EQ(store.GetInt("ArrowSkin"), GameKeys::kArrowKinds - 1);
  gk.SetGateHealth(std::numeric_limits<float>::infinity());
  EXPECT_EQ(store.GetFloat("GateHealth"), 10000.0f);
  gk.SetIsBonusLevel(3);
  EXPECT_EQ(store.GetInt("IsBonusLevel"), 0);
  Log::SetQuiet(false);
  Log::ClearRecent();
  gk.SetLevelNumber(42);
  gk.SetGateHealth(16.5f);
  gk.SetArrowsUpgradesCount(-1);
  EXPECT_EQ(gk.GetLevelNumber(), 42);
  EXPECT_EQ(gk.GetGateHealth(), 16.5f);
  EXPECT_EQ(gk.GetArrowsUpgradesCount(), -1);
  EXPECT_EQ(Log::Recent(), "");
}
