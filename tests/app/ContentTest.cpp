// The game's content travels with the build: a copy of the program with its data folder plays
// the shipped levels far from the sources, a program given a packed content file plays from
// it, and a program with no content anywhere refuses to start and says where it looked.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/RunProgram.h"
#include "fixtures/TempDir.h"
#include "platform/Json.h"
#include "platform/Resources.h"

namespace wb {
namespace {

namespace fs = std::filesystem;

const fs::path kBuildData = fs::path(WB_APP_PATH).parent_path() / "data";

fs::path CopyProgram(const fs::path& into) {
  fs::create_directories(into);
  fs::copy_file(WB_APP_PATH, into / "wardlebow");
  return into / "wardlebow";
}

std::vector<std::string> Args(const fs::path& program, const test::TempDir& tmp, std::vector<std::string> more = {}) {
  std::vector<std::string> a = {program.string(), "--headless", "--seed", "1", "--data-dir", (tmp / "data").string(),
                                "--dump-state", (tmp / "dump.json").string(), "--pref", "GameVersion1=int:1", "--pref",
                                "Level=int:2", "--pref", "LevelsIndex=int:2", "--frames", "90"};
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

std::string Stderr(const test::TempDir& tmp) {
  std::ifstream in(tmp / "stderr");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The exit code of a run expected to refuse (it writes no dump); its stderr goes to tmp/stderr.
int RunRefused(std::vector<std::string> argv, const test::TempDir& tmp) {
  return testing_app::SpawnProgram(std::move(argv), tmp.path());
}

TEST(ContentTest, ACopiedBuildFindsItsLevelsBesideItAndAPackedOneWorksGivenWithContent) {
  test::TempDir tmp{"wb-content"};
  ASSERT_TRUE(fs::exists(kBuildData / "levels/catalogue.json")) << "the build copies the levels into " << kBuildData;
  const fs::path copied = CopyProgram(tmp / "copied");
  fs::copy(kBuildData, tmp / "copied/data", fs::copy_options::recursive);
  Json dump;
  ASSERT_EQ(testing_app::RunProgram(Args(copied, tmp), tmp.path(), dump), 0) << Stderr(tmp);
  EXPECT_EQ(dump["level"]["totalEnemiesToKill"], 12) << "level02.json, not the fallback: " << dump["level"].dump();

  // A lone program, its content packed in one file named on the command line.
  const fs::path lone = CopyProgram(tmp / "lone");
  std::string why;
  ASSERT_TRUE(ResourcePack::Write(kBuildData.string(), (tmp / "content.pack").string(), &why)) << why;
  ASSERT_EQ(testing_app::RunProgram(Args(lone, tmp, {"--content", (tmp / "content.pack").string()}), tmp.path(), dump), 0)
      << Stderr(tmp);
  EXPECT_EQ(dump["level"]["totalEnemiesToKill"], 12) << "level02.json, not the fallback: " << dump["level"].dump();
}

TEST(ContentTest, WithoutContentTheProgramRefusesToStartAndSaysWhereItLooked) {
  test::TempDir tmp{"wb-content"};
  const fs::path lone = CopyProgram(tmp / "lone");
  EXPECT_EQ(RunRefused(Args(lone, tmp), tmp), 2);
  const std::string err = Stderr(tmp);
  EXPECT_NE(err.find((tmp / "lone/data").string()), std::string::npos) << err;
  EXPECT_NE(err.find("--content"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(tmp / "data")) << "nothing was touched";

  EXPECT_EQ(RunRefused(Args(lone, tmp, {"--content", (tmp / "nowhere").string()}), tmp), 2);
  EXPECT_NE(Stderr(tmp).find("nowhere"), std::string::npos) << Stderr(tmp);
}

}  // namespace
}  // namespace wb
