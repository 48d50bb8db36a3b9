// The real `wardlebow` program in a window: --screenshot writes the picture of the window, and a
// picture that cannot be written makes the run fail.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixtures/LogWatch.h"
#include "fixtures/TempDir.h"
#include "platform/Json.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

extern char** environ;

namespace wb {
namespace {
namespace fs = std::filesystem;

class ProgramScreenshotTest : public ::testing::Test {
 protected:
  // Runs the program; an error or warning it logs fails the test unless declared in `expected`.
  // A machine without a sound device plays silently, as it should.
  std::vector<std::string> expected{"no audio device could be opened"};
  int Run(std::vector<std::string> args) {
    std::vector<std::string> argv{WB_APP_PATH, "--data-dir", (dir_ / "data").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> c;
    for (std::string& a : argv) c.push_back(a.data());
    c.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string err = (dir_ / "stderr").string();
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int code = -1;
    if (posix_spawn(&pid, c[0], &actions, nullptr, c.data(), environ) == 0) {
      int status = 0;
      waitpid(pid, &status, 0);
      code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::string unexpected = test::UnexpectedProgramErrors(dir_ / "stderr", expected);
    EXPECT_TRUE(unexpected.empty()) << "the program logged errors the test did not expect:\n" << unexpected;
    return code;
  }
  std::string Stderr() const {
    std::ifstream in(dir_ / "stderr");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  test::TempDir tmp_{"wb-shot"};
  const fs::path& dir_ = tmp_.path();
};

TEST_F(ProgramScreenshotTest, TheWindowIsSavedAtTheAskedSizeAndAnUnwritablePictureFailsTheRun) {
  const std::string shot = (dir_ / "shot.png").string();
  const int code = Run({"--window", "540x960", "--frames", "20", "--screenshot", shot, "--screenshot-at", "0.1"});
  if (code == 2 && Stderr().find("no window could be opened") != std::string::npos) GTEST_SKIP() << Stderr();
  ASSERT_EQ(code, 0) << Stderr();
  int w = 0, h = 0, n = 0;
  ASSERT_TRUE(stbi_info(shot.c_str(), &w, &h, &n)) << shot;
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);

  // A picture at a time with no other limit ends the run once it is taken.
  const std::string at = (dir_ / "at.png").string();
  ASSERT_EQ(Run({"--window", "360x640", "--screenshot", at, "--screenshot-at", "0.2", "--dump-state",
                 (dir_ / "dump.json").string()}), 0) << Stderr();
  ASSERT_GT(fs::file_size(at), 0u) << at;
  std::ifstream file(dir_ / "dump.json");
  Json dump;
  ASSERT_TRUE(JsonUtility::Parse(std::string(std::istreambuf_iterator<char>(file), {}), dump, nullptr));
  EXPECT_EQ(dump["run"]["frames"], 12) << "0.2 s of 1/60 s frames";

  expected.push_back("--screenshot: cannot write");
  EXPECT_EQ(Run({"--window", "540x960", "--frames", "3", "--screenshot", (dir_ / "missing" / "shot.png").string()}), 1);
}

// A copy of the build's content whose every level after the tutorial is one short scene, so a
// windowed run reaches an end screen in a few seconds: `won` sends one soldier into a pit (the
// level is cleared with no shot, whatever the aim code does), otherwise forty runners start
// at the gate and break it.
fs::path ShortLevelContent(const fs::path& into, bool won) {
  const fs::path data = fs::path(WB_APP_PATH).parent_path() / "data";
  fs::copy(data, into, fs::copy_options::recursive);
  Json level;
  std::string why;
  EXPECT_TRUE(JsonUtility::ParseFile((data / "levels/level02.json").string(), level, &why)) << why;
  for (Json& point : level["points"])
    if (point["name"].get<std::string>().rfind("spawn", 0) == 0) point["position"][2] = won ? 9.0 : 3.0;
  Json wave = level["EnemiesInformation"][0];
  const int count = won ? 1 : 40;
  wave["Enemies"] = Json::array();
  for (int i = 0; i < count; ++i) wave["Enemies"].push_back({{"enemyType", 1}, {"Run", !won}, {"BossIndex", 0}});
  level["EnemiesInformation"] = Json::array({wave});
  level["totalEnemiesToKill"] = count;
  level["WaveInBetweenDelay"] = won ? 0.3 : 0.1;
  level["WaveDelay"] = 0.5;
  if (won) level["deathZones"] = Json::array({{{"position", {0, 0.5, 6}}, {"size", {30, 2, 2}}}});
  for (const auto& entry : fs::directory_iterator(into / "levels")) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".json" || name == "catalogue.json" || name == "level01.json" ||
        name.rfind("bonus", 0) == 0)
      continue;
    std::ofstream(entry.path()) << JsonUtility::Dump(level);
  }
  return into;
}

// The whole game drawn on an OpenGL ES 3.0 context, as on a phone, against desktop GL: the
// menu, the bot's play, the level-complete and the game-over screens look the same within a
// small tolerance, so a call or a shader that only desktop GL has shows up here.
TEST_F(ProgramScreenshotTest, TheGameOnAnEsContextLooksAsOnDesktopGl) {
  const std::string won = ShortLevelContent(dir_ / "won", true).string();
  const std::string lost = ShortLevelContent(dir_ / "lost", false).string();
  const std::string claim = (dir_ / "claim.txt").string(), idle = (dir_ / "idle.txt").string();
  std::ofstream(claim) << "at 1 tap\nat 6.5 press BowProgressionCloseButton\n";
  std::ofstream(idle) << "at 1 tap\n";
  const std::vector<std::string> atLevel2{"--pref", "Level=int:2", "--pref", "LevelsIndex=int:1", "--pref",
                                          "GameVersion1=int:1"};
  struct Moment {
    const char* what;
    const char* at;
    const char* state;  // the game state the picture shows
    std::vector<std::string> args;
  };
  std::vector<Moment> moments{{"menu", "1", "MainMenu", {"--autoplay"}}, {"play", "9", "GamePlay", {"--autoplay"}}};
  moments.push_back({"level-complete", "9", "LevelComplete", atLevel2});
  moments.back().args.insert(moments.back().args.end(), {"--content", won, "--script", claim});
  moments.push_back({"game-over", "12.5", "GameOver", atLevel2});
  moments.back().args.insert(moments.back().args.end(), {"--content", lost, "--script", idle});
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    std::vector<std::vector<unsigned char>> pictures;
    for (bool gles : {false, true}) {
      fs::remove_all(dir_ / "data");
      const std::string shot = (dir_ / (std::string(m.what) + (gles ? "-es.png" : "-gl.png"))).string();
      const std::string dump = (dir_ / "dump.json").string();
      std::vector<std::string> args{"--window", "360x640", "--seed", "3", "--screenshot", shot,
                                    "--screenshot-at", m.at, "--dump-state", dump};
      args.insert(args.end(), m.args.begin(), m.args.end());
      if (gles) args.push_back("--gles");
      const int code = Run(args);
      if (code == 2 && Stderr().find("no window could be opened") != std::string::npos) GTEST_SKIP() << Stderr();
      if (gles && code == 2 && Stderr().find("ES 3.0") != std::string::npos) GTEST_SKIP() << Stderr();
      ASSERT_EQ(code, 0) << Stderr();
      Json state;
      std::ifstream file(dump);
      ASSERT_TRUE(JsonUtility::Parse(std::string(std::istreambuf_iterator<char>(file), {}), state, nullptr));
      EXPECT_EQ(state["gamestate"], m.state) << "the picture shows another screen";
      int w = 0, h = 0, n = 0;
      unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &n, 3);
      ASSERT_TRUE(pixels) << shot;
      ASSERT_EQ(w * h, 360 * 640);
      pictures.emplace_back(pixels, pixels + w * h * 3);
      stbi_image_free(pixels);
    }
    const auto& gl = pictures[0];
    const auto& es = pictures[1];
    double sum = 0;
    size_t differing = 0;
    for (size_t i = 0; i < gl.size(); i += 3) {
      int worst = 0;
      for (size_t c = 0; c < 3; ++c) {
        const int d = std::abs(int(gl[i + c]) - int(es[i + c]));
        sum += d;
        worst = std::max(worst, d);
      }
      differing += worst > 24;
    }
    EXPECT_LT(sum / double(gl.size()), 2.0) << "mean difference per channel";
    EXPECT_LT(double(differing) / double(gl.size() / 3), 0.01) << "pixels that differ clearly";
  }
}

}  // namespace
}  // namespace wb
