// The content reader a phone uses (SDL's RWops over the app's assets), run here over the build's
// data folder: the same bytes as the folder reader, and the same refusals.
#include <gtest/gtest.h>

#include <string>

#include "platform/Resources.h"
#include "platform/sdl/SdlAssetReader.h"

namespace wb {
namespace {

TEST(SdlAssetReaderTest, ReadsTheBuildsContentAsTheFolderReaderDoes) {
  const std::string root = std::string(WB_APP_PATH).substr(0, std::string(WB_APP_PATH).rfind('/')) + "/data";
  std::string why;
  auto folder = ResourceReader::Open(root, &why);
  ASSERT_TRUE(folder) << why;
  SdlAssetReader assets(root);
  for (const char* name : {"levels/catalogue.json", "levels/level01.json", "fonts/DejaVuSans-Bold.ttf"}) {
    SCOPED_TRACE(name);
    std::string a, b;
    ASSERT_TRUE(assets.Read(name, a, &why)) << why;
    ASSERT_TRUE(folder->Read(name, b, &why)) << why;
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a.empty());
    EXPECT_TRUE(assets.Exists(name));
  }
  std::string bytes;
  EXPECT_FALSE(assets.Read("levels/missing.json", bytes, &why));
  EXPECT_NE(why.find("levels/missing.json"), std::string::npos) << why;
  EXPECT_FALSE(assets.Read("../CMakeCache.txt", bytes, &why));
  EXPECT_FALSE(assets.Exists("../CMakeCache.txt"));
}

}  // namespace
}  // namespace wb
