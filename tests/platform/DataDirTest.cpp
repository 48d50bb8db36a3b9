// The data folder against a hostile neighbourhood: links planted under the names the game
// writes, descriptors leaking into programs it starts, folders that are not ours, two games.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixtures/TempDir.h"
#include "platform/Log.h"
#include "platform/Product.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Storage.h"

namespace wb {
namespace {
namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DataDirTest, WritesNeverFollowALinkPlantedInTheFolder) {
  test::TempDir tmp("wb-datadir");
  const fs::path data = tmp / "data", victim = tmp / "victim.txt";
  ASSERT_EQ(DataDir::Prepare(data.string()), "");
  std::ofstream(victim) << "precious";
  for (const char* name : {"analytics.jsonl", "error.log", "reminders.json.tmp"}) fs::create_symlink(victim, data / name);

  Log::SetQuiet(true);
  Log::SetFile((data / "error.log").string());
  Log::Error("through the link?");
  Log::SetFile("");
  Runtime rt;
  ServiceContext& services = rt.Service<ServiceContext>();
  services.SetDataDir(data.string());
  bool appended = services.AppendLine("analytics.jsonl", "{\"event\": 1}");
  bool written = services.WriteFile("reminders.json", "[]");
  Log::SetQuiet(false);

  EXPECT_EQ(Read(victim), "precious");
  EXPECT_FALSE(appended);  // refused and logged, not written through
  EXPECT_TRUE(written);    // the planted temporary link is replaced by a file of our own
  EXPECT_EQ(Read(data / "reminders.json"), "[]");
  EXPECT_TRUE(fs::is_symlink(data / "error.log"));
}

TEST(DataDirTest, TheErrorLogIsNotInheritedByProgramsTheGameStarts) {
  test::TempDir tmp("wb-datadir");
  const std::string log = (tmp / "error.log").string();
  Log::SetFile(log);
  int found = 0;
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    if (fs::read_symlink(e.path(), ec) != fs::path(log)) continue;
    int fd = std::stoi(e.path().filename().string());
    EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
    ++found;
  }
  Log::SetFile("");
  EXPECT_EQ(found, 1);
}

TEST(DataDirTest, ANewFolderIsPrivateAndOnlyOneGameHoldsIt) {
  test::TempDir tmp("wb-datadir");
  const fs::path data = tmp / "a" / "b" / "data";
  ASSERT_EQ(DataDir::Prepare(data.string()), "");
  struct stat st {};
  ASSERT_EQ(stat(data.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  std::ofstream(tmp / "file") << "x";
  EXPECT_NE(DataDir::Prepare((tmp / "file").string()).find("not a folder"), std::string::npos);

  DataDir second;
  std::string why;
  {
    DataDir first;
    ASSERT_TRUE(first.Lock(data.string(), &why)) << why;
    EXPECT_FALSE(second.Lock(data.string(), &why));
    EXPECT_NE(why.find("another " + Product::Get().name + " is already playing"), std::string::npos) << why;
  }  // released: the next game may have it
  EXPECT_TRUE(second.Lock(data.string(), &why)) << why;
}

}  // namespace
}  // namespace wb
