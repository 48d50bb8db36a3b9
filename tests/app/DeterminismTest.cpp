// A headless run repeats exactly: the same seed, script and autoplay from the same fresh install
// leave the same state dump, byte for byte; another seed plays another game.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/RunProgram.h"
#include "fixtures/TempDir.h"
#include "platform/Json.h"

namespace wb {
namespace {

struct HeadlessRun {
  test::TempDir dir{"wb-repeat"};
  Json dump;
  std::string bytes;

  explicit HeadlessRun(int seed) {
    std::ofstream(dir / "script.txt") << "at 1 tap\nat 8 network off\nat 12 network on\nat 20 pause\nat 21 resume\n";
    std::vector<std::string> argv{WB_APP_PATH, "--headless", "--autoplay", "--seed", std::to_string(seed),
                                  "--script", (dir / "script.txt").string(), "--max-seconds", "40",
                                  "--data-dir", (dir / "data").string(), "--dump-state", (dir / "dump.json").string()};
    EXPECT_EQ(testing_app::RunProgram(argv, dir.path(), dump), 0);
    std::ifstream in(dir / "dump.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    bytes = text.str();
  }
};

TEST(DeterminismTest, TheSameSeedScriptAndBotGiveTheSameDumpAndAnotherSeedAnotherGame) {
  HeadlessRun first(7), again(7), other(8);
  ASSERT_FALSE(first.bytes.empty());
  EXPECT_GT(first.dump["autoplay"]["shots"].get<int>(), 0) << "the bot played";
  EXPECT_TRUE(first.bytes == again.bytes) << "the same seed must repeat exactly";
  EXPECT_NE(first.dump["enemies"], other.dump["enemies"]) << "another seed sends the enemies differently";
}

}  // namespace
}  // namespace wb
