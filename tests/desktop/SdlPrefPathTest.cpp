// The per-app folder a phone build keeps progress in, as SDL gives it: a folder that exists and
// that the data folder checks accept. (On the desktop SDL puts it under XDG_DATA_HOME.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "fixtures/TempDir.h"
#include "platform/Storage.h"
#include "platform/sdl/SdlPrefPath.h"

namespace wb {
namespace {

TEST(SdlPrefPathTest, TheAppsFolderExistsAndPassesTheDataFolderChecks) {
  test::TempDir home{"wb-prefpath"};
  const char* saved = std::getenv("XDG_DATA_HOME");
  const std::string savedValue = saved ? saved : "";
  setenv("XDG_DATA_HOME", home.str().c_str(), 1);
  const std::string path = SdlPrefPath("wardlebow", "wardlebow");
  saved ? setenv("XDG_DATA_HOME", savedValue.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.rfind(home.str(), 0), 0u) << path;
  EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
  EXPECT_EQ(DataDir::Prepare(path), "");
}

}  // namespace
}  // namespace wb
