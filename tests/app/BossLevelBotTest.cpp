// The levels that bring the spiders, the ballista beasts, the wolf king, the dragon and the
// buffalo destroyer into the game: the bot, with the upgrades a player has by then (more arrows,
// damage and three force upgrades, which carry the shots out to where the shooting bosses stand),
// wins each in the real program (a loss may be retried within the five minutes of play).

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/RunProgram.h"
#include "fixtures/TempDir.h"
#include "platform/Json.h"

namespace wb {
namespace {

struct BotLevel {
  int level, seed;
  const char* name;
};
const BotLevel kLevels[] = {
    {16, 1, "OgreWarband"}, {17, 1, "SpiderWoods"},   {18, 1, "BroodHollow"},     {19, 1, "BuffaloPlains"},
    {20, 1, "WolfKingsMoor"}, {21, 1, "DragonsReach"}, {22, 1, "DestroyersCharge"},
};

void PrintTo(const BotLevel& l, std::ostream* os) { *os << l.name << " (level " << l.level << ", seed " << l.seed << ")"; }

struct BossLevelBot : ::testing::TestWithParam<BotLevel> {};

TEST_P(BossLevelBot, TheBotWinsTheLevel) {
  const BotLevel l = GetParam();
  test::TempDir tmp{"wb-bosslevel"};
  const std::string n = std::to_string(l.level);
  Json dump;
  int code = testing_app::RunProgram(
      {WB_APP_PATH, "--headless", "--autoplay", "--seed", std::to_string(l.seed), "--data-dir", (tmp.path() / "data").string(),
       "--dump-state", (tmp.path() / "dump.json").string(), "--pref", "GameVersion1=int:1", "--pref", "Level=int:" + n,
       "--pref", "LevelsIndex=int:" + n, "--pref", "ArrowsUpgrade0=int:3", "--pref", "DemageUpgrade=int:3", "--pref", "ForceUpgrade=int:9", "--until",
       "level:" + std::to_string(l.level + 1), "--max-seconds", "300"},
      tmp.path(), dump);
  EXPECT_EQ(code, 0) << l.name << " was not won in 5 minutes of play";
}

INSTANTIATE_TEST_SUITE_P(NewLevels, BossLevelBot, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wb
