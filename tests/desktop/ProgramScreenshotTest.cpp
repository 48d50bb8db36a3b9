// The real `wardlebow` program in a window: --screenshot writes the picture of the window, and a
// picture that cannot be written makes the run fail.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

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

}  // namespace
}  // namespace wb
