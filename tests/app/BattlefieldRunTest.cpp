// The battlefield objects in the real program, headless, from scripts that aim as a player does:
// a bonus level's chest and coin target shot and the level won with their coins, and a shipped
// level's hanging trap sprung.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/RunProgram.h"
#include "fixtures/TempDir.h"
#include "platform/Json.h"

namespace wb {
namespace {

namespace fs = std::filesystem;

struct BattlefieldRunTest : ::testing::Test {
  test::TempDir tmp{"wb-battlefield"};
  const fs::path& dir = tmp.path();

  int Run(const std::string& script, std::vector<std::string> args, Json& dump) {
    std::ofstream(dir / "script.txt") << script;
    std::vector<std::string> argv{WB_APP_PATH, "--headless", "--seed", "3", "--data-dir", (dir / "data").string(),
                                  "--script", (dir / "script.txt").string(), "--dump-state", (dir / "dump.json").string()};
    for (int n = 1; n <= 5; ++n) argv.insert(argv.end(), {"--pref", "GameVersion" + std::to_string(n) + "=int:1"});
    argv.insert(argv.end(), args.begin(), args.end());
    return testing_app::RunProgram(std::move(argv), dir, dump);
  }
};

TEST_F(BattlefieldRunTest, ABonusLevelIsWonWithTheCoinsOfItsChestAndTargets) {
  // The first bonus level in catalogue order: a chest at (0, 0, 22), a target at (-6, 2, 18), in
  // the file's drawn metres; the script aims at world points, half those.
  Json dump;
  int code = Run("at 2 tap\nat 3 aim 0 0.225 11\nwait 1.5\nup\nwait 1\naim -3 1 9\nwait 1.5\nup\n",
                 {"--pref", "Level=int:8", "--pref", "LevelsIndex=int:8", "--pref", "IsBonusLevel=int:1", "--pref",
                  "BonusLevelsIndex=int:1", "--pref", "BonusLevelsRandomizationOrder=string:{\"order\":[0,1,2]}",
                  "--max-seconds", "36"},
                 dump);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(dump["level"]["PlayingBonusLevel"], true);
  EXPECT_EQ(dump["gamestate"], "LevelComplete") << "the bonus level's 30 s ran out";
  const Json& field = dump["battlefield"];
  ASSERT_EQ(field["chests"].size(), 2u);
  EXPECT_EQ(field["chests"][0]["stop"], true);
  EXPECT_EQ(field["chests"][1]["stop"], false) << "the other chest was not shot";
  ASSERT_FALSE(field["coinTargets"].empty());
  EXPECT_EQ(field["coinTargets"][0]["stop"], true);
  int target = field["coinTargets"][0]["coins"];
  EXPECT_GE(target, 2);
  EXPECT_LE(target, 10);
  const int chest = 9;    // ⌈(3 × 8 + 9) × 0.25⌉
  const int reward = 33;  // 3 × 8 + 9
  EXPECT_EQ(dump["wallet"]["Coins"], reward + chest + target);
  EXPECT_EQ(dump["prefs"]["Coins"], reward + chest + target) << "the stored balance rises by what was earned";
}

TEST_F(BattlefieldRunTest, AnArrowInAHangingTrapDropsItsLoad) {
  // Catalogue entry 15, the broken bridge: a rock trap over the ford at (2.3, 0, 13), 4.5 m up
  // (drawn metres; the world point is half that).
  Json dump;
  int code = Run("at 2 tap\nat 3 aim 1.15 2.25 6.5\nwait 1.5\nup\n",
                 {"--pref", "Level=int:15", "--pref", "LevelsIndex=int:15", "--max-seconds", "9"}, dump);
  ASSERT_EQ(code, 0);
  const Json& field = dump["battlefield"];
  ASSERT_EQ(field["traps"].size(), 1u);
  EXPECT_EQ(field["traps"][0]["stop"], true);
  EXPECT_EQ(field["companions"][0]["IsDead"], false);
  EXPECT_EQ(dump["gamestate"], "GamePlay");
}

}  // namespace
}  // namespace wb
