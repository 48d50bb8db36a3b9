// A whole level played by the real program, headless, from a script: tap to play, win the timed
// level of the catalogue, press Next and arrive in the next level's main menu.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/RunProgram.h"
#include "fixtures/TempDir.h"
#include "platform/Json.h"

extern char** environ;

namespace wb {
namespace {
namespace fs = std::filesystem;

struct GameRunTest : ::testing::Test {
  test::TempDir tmp{"wb-game"};
  const fs::path& dir = tmp.path();

  // Runs the game with the script; returns the exit code and fills `dump`. Errors containing one
  // of the `expected` fragments are part of the test.
  int Run(const std::string& script, std::vector<std::string> args, Json& dump,
          const std::vector<std::string>& expected = {}) {
    std::ofstream(dir / "script.txt") << script;
    std::vector<std::string> argv{WB_APP_PATH, "--headless", "--seed", "3", "--data-dir", (dir / "data").string(),
                                  "--script", (dir / "script.txt").string(), "--dump-state", (dir / "dump.json").string()};
    // A store that has already been migrated, so the level can be chosen.
    for (int n = 1; n <= 5; ++n) argv.insert(argv.end(), {"--pref", "GameVersion" + std::to_string(n) + "=int:1"});
    argv.insert(argv.end(), args.begin(), args.end());
    return testing_app::RunProgram(std::move(argv), dir, dump, expected);
  }
};

TEST_F(GameRunTest, APlayerWinsTheTimedLevelAndReachesTheNextOne) {
  // Catalogue entry 6 is the timed level (45 s); played as level 8, which offers no bonus level.
  Json dump;
  int code = Run("at 2 tap\nat 49 press BowProgressionCloseButton\nat 53 press LevelCompleteNextBtn\n",
                 {"--pref", "Level=int:8", "--pref", "LevelsIndex=int:6", "--max-seconds", "57"}, dump);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(dump["scene"], "GamePlay");
  EXPECT_EQ(dump["gamestate"], "MainMenu");
  EXPECT_EQ(dump["prefs"]["Level"], 9);
  EXPECT_EQ(dump["prefs"]["LevelsIndex"], 7);
  EXPECT_EQ(dump["prefs"]["Coins"], 33) << "the level reward, 3 × 8 + 9";
  EXPECT_EQ(dump["wallet"]["Coins"], 33);
  EXPECT_EQ(dump["wallet"]["CurrentCoins"], 0) << "a fresh load";
  EXPECT_EQ(dump["ui"]["MainMenuDialogue"]["active"], true);
  EXPECT_EQ(dump["ui"]["CoinText"]["text"], "33");
  EXPECT_EQ(dump["ui"]["LevelCompleteDialogue"]["active"], false);
}

TEST_F(GameRunTest, AnIdlePlayerLosesTheLevelAndRetriesIt) {
  // The enemies break the gate of an undefended level within 5 minutes. A first run finds when;
  // the same seed repeats it, so the second presses retry once its button has grown in.
  const std::vector<std::string> level{"--pref", "Level=int:2", "--pref", "LevelsIndex=int:2"};
  Json dump;
  std::vector<std::string> args = level;
  args.insert(args.end(), {"--until", "GameOver", "--max-seconds", "300"});
  ASSERT_EQ(Run("at 2 tap\n", args, dump), 0);
  const double lost = dump["run"]["seconds"].get<double>();
  fs::remove_all(dir / "data");

  args = level;
  args.insert(args.end(), {"--max-seconds", std::to_string(lost + 15)});
  int code = Run("at 2 tap\nat " + std::to_string(lost + 4) + " press GameOverRetryButton\n", args, dump);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(dump["scene"], "GamePlay");
  EXPECT_EQ(dump["gamestate"], "MainMenu") << "the retried level waits for its tap";
  EXPECT_EQ(dump["prefs"]["Level"], 2) << "a retry plays the same level";
  EXPECT_EQ(dump["prefs"]["GameOverConsecutiveCount"], 1);
  EXPECT_EQ(dump["prefs"]["Coins"], 7) << "half the reward of level 2, 15 / 2";
  EXPECT_EQ(dump["ui"]["GameOverDialogue"]["active"], false);
}

TEST_F(GameRunTest, TheRunStopsAtTheAskedGameState) {
  Json dump;
  int code = Run("at 1 tap\n", {"--pref", "Level=int:8", "--pref", "LevelsIndex=int:6", "--until", "LevelComplete",
                                "--max-seconds", "120"},
                 dump);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(dump["gamestate"], "LevelComplete");
  EXPECT_EQ(dump["run"]["until"]["reached"], true);
  EXPECT_NEAR(dump["run"]["seconds"].get<double>(), 1 + 45, 1.5) << "the timer of 45 s ran out";
  EXPECT_EQ(dump["ui"]["BowProgressionDialogue"]["active"], true) << "the bow progression comes before the score screen";
  EXPECT_EQ(dump["ui"]["BowProgressionBowPercentageText"]["text"], "%10");
}

TEST_F(GameRunTest, TheSoundAndVibrationSwitchesHoldForAWholeLevelOfPlay) {
  // The bot shoots volleys at level 2 for 30 s: each volley vibrates and every shot sounds,
  // unless the switches are off.
  for (int on : {1, 0}) {
    SCOPED_TRACE(on);
    fs::remove_all(dir / "data");
    Json dump;
    const std::string sound = "SoundAllow=int:" + std::to_string(on), buzz = "HepticVibrationAllow=int:" + std::to_string(on);
    ASSERT_EQ(Run("", {"--autoplay", "--pref", "Level=int:2", "--pref", "LevelsIndex=int:2", "--pref", sound, "--pref", buzz,
                       "--max-seconds", "30"},
                  dump),
              0);
    const int shots = dump["autoplay"]["shots"].get<int>();
    ASSERT_GE(shots, 2);
    if (on) {
      EXPECT_EQ(dump["services"]["vibrations"].get<int>(), shots);
      EXPECT_GE(dump["services"]["soundsHeard"].get<int>(), shots);
    } else {
      EXPECT_EQ(dump["services"]["vibrations"], 0);
      EXPECT_EQ(dump["services"]["soundsHeard"], 0) << "not a shot, a hit, a death or a purchase";
    }
  }
}

}  // namespace
}  // namespace wb
