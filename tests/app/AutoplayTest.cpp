// The autoplay bot plays the real program from a fresh install, headless, through the same
// input path as a person, and the analytics log tells which levels it won at the first try.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/RunProgram.h"
#include "fixtures/TempDir.h"
#include "platform/Json.h"

extern char** environ;

namespace wb {
namespace {
namespace fs = std::filesystem;

struct AutoplayTest : ::testing::Test {
  test::TempDir tmp{"wb-autoplay"};
  const fs::path& dir = tmp.path();

  int Run(std::vector<std::string> args, Json& dump) {
    std::vector<std::string> argv{WB_APP_PATH, "--headless", "--autoplay", "--data-dir", (dir / "data").string(),
                                  "--dump-state", (dir / "dump.json").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return testing_app::RunProgram(std::move(argv), dir, dump);
  }

  // Level number → whether its first ending was a win.
  std::map<int, bool> FirstOutcomes() {
    std::map<int, bool> first;
    std::ifstream log(dir / "data" / "analytics.jsonl");
    std::string line;
    while (std::getline(log, line)) {
      Json e;
      if (!JsonUtility::Parse(line, e, nullptr) || !e.contains("name")) continue;
      const std::string name = e["name"].get<std::string>();
      for (auto [prefix, won] : {std::pair{"levelcomplete_", true}, {"gameover_", false}})
        if (name.rfind(prefix, 0) == 0) first.emplace(std::stoi(name.substr(std::string(prefix).size())), won);
    }
    return first;
  }
};

TEST_F(AutoplayTest, FromAFreshInstallTheBotWinsTheTutorialAndMostOfTheFirstLevels) {
  Json dump;
  int code = Run({"--seed", "5", "--until", "level:8", "--max-seconds", "2400"}, dump);
  ASSERT_EQ(code, 0);
  EXPECT_GE(dump["prefs"]["Level"].get<int>(), 7) << "the stored level advances";
  EXPECT_GT(dump["autoplay"]["shots"].get<int>(), 50);
  // Between levels it spends its coins on the upgrade bar, through the buttons a player presses.
  EXPECT_GT(dump["autoplay"]["purchases"].get<int>(), 2);
  EXPECT_GT(dump["autoplay"]["coinsSpent"].get<int>(), 0);
  EXPECT_GE(dump["prefs"]["ArrowsUpgradeCount"].get<int>(), 1) << "the level-two tutorial's purchase at least";
  EXPECT_GE(dump["prefs"]["Coins"].get<int>(), 0);
  std::map<int, bool> first = FirstOutcomes();
  EXPECT_TRUE(first[1]) << "the tutorial level";
  int won = 0;
  for (int level = 2; level <= 7; ++level) won += first.count(level) && first[level];
  EXPECT_GE(won, 4) << "of the six catalogue levels after the tutorial, won at the first try";
}

// The typical player misses, reacts and pauses, so it needs more shots than the perfect bot for
// the same levels, but it still wins the tutorial, and its chance repeats with the seed.
TEST_F(AutoplayTest, ATypicalPlayerWinsTheTutorialWithMoreShotsAndTheSameSeedRepeatsItsGame) {
  auto play = [&](const char* skill, const char* folder, Json& dump) {
    const fs::path d = dir / folder;
    return testing_app::RunProgram({WB_APP_PATH, "--headless", "--autoplay-skill", skill, "--seed", "4", "--data-dir",
                                    (d / "data").string(), "--dump-state", (dir / "dump.json").string(), "--until", "level:2",
                                    "--max-seconds", "400"},
                                   dir, dump);
  };
  Json typical, again, perfect;
  ASSERT_EQ(play("typical", "a", typical), 0);
  ASSERT_EQ(play("typical", "b", again), 0);
  ASSERT_EQ(play("perfect", "c", perfect), 0);
  const Json& attempts = typical["autoplay"]["attempts"];
  ASSERT_FALSE(attempts.empty());
  EXPECT_TRUE(attempts.back()["won"].get<bool>()) << "the tutorial level is won";
  EXPECT_LE(attempts.size(), 3u);
  EXPECT_GT(typical["autoplay"]["shots"].get<int>(), perfect["autoplay"]["shots"].get<int>()) << "misses cost shots";
  EXPECT_EQ(typical["autoplay"], again["autoplay"]) << "the same seed, the same game";
  EXPECT_EQ(typical["run"]["seconds"], again["run"]["seconds"]);
}

}  // namespace
}  // namespace wb
