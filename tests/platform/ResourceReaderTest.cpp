// The game's content read through one reader, from a folder or from one packed file of ours: the
// same bytes either way, names that would leave the content refused before anything is opened,
// and a damaged pack refused whole when it is opened.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "fixtures/TempDir.h"
#include "platform/Resources.h"

using namespace wb;

namespace {

// Creates the missing parent folders first, since opening a stream does not. The temporary stream
// closes at the end of its statement, so the bytes are in the file when this returns.
void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ResourceReaderTest, AFolderAndItsPackGiveTheSameBytesAndRefuseNamesOutsideTheContent) {
  test::TempDir tmp{"wb-resources"};
  // The explicit length of 7 keeps the leading zero byte, which would otherwise end the string.
  // The literal is split because the f of "font" would be read as another hex digit of \xff.
  const std::string binary("\0\x01\xff" "font", 7);
  WriteFile(tmp / "content/levels/catalogue.json", "{\"Levels\": []}");
  WriteFile(tmp / "content/fonts/a.ttf", binary);
  WriteFile(tmp / "content/empty", "");
  WriteFile(tmp / "secret.json", "{}");  // beside the content: never readable through it
  std::string why;
  ASSERT_TRUE(ResourcePack::Write((tmp / "content").string(), (tmp / "content.pack").string(), &why)) << why;

  // The same checks run on the folder and on the pack written from it, so the two cannot drift
  // apart.
  for (const std::string root : {"content", "content.pack"}) {
    SCOPED_TRACE(root);
    auto reader = ResourceReader::Open((tmp / root).string(), &why);
    ASSERT_TRUE(reader) << why;
    std::string bytes;
    ASSERT_TRUE(reader->Read("levels/catalogue.json", bytes, &why)) << why;
    EXPECT_EQ(bytes, "{\"Levels\": []}");
    ASSERT_TRUE(reader->Read("fonts/a.ttf", bytes, &why)) << why;
    EXPECT_EQ(bytes, binary);
    ASSERT_TRUE(reader->Read("empty", bytes, &why)) << why;
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(reader->Exists("fonts/a.ttf"));
    EXPECT_FALSE(reader->Exists("fonts/b.ttf"));
    EXPECT_FALSE(reader->Read("fonts/b.ttf", bytes, &why));
    EXPECT_NE(why.find("fonts/b.ttf"), std::string::npos) << why;
    // Besides climbing and absolute names, this refuses spellings that a file system might accept
    // for a real file, such as a doubled slash or a leading "./", so a name works in both forms or
    // in neither.
    for (const char* bad : {"../secret.json", "levels/../../secret.json", "/etc/passwd", "levels//catalogue.json",
                            "./levels/catalogue.json", "levels\\catalogue.json", "", "fonts/"}) {
      SCOPED_TRACE(bad);
      EXPECT_FALSE(reader->Exists(bad));
      // A refused read must clear the caller's buffer, so old contents cannot pass for the file.
      bytes = "stale";
      EXPECT_FALSE(reader->Read(bad, bytes, &why));
      EXPECT_TRUE(bytes.empty());
    }
  }
}

TEST(ResourceReaderTest, ADamagedPackIsRefusedWhenOpenedAndNeitherFolderNorPackIsContent) {
  test::TempDir tmp{"wb-resources"};
  WriteFile(tmp / "content/levels/level01.json", std::string(300, 'x'));
  std::string why;
  ASSERT_TRUE(ResourcePack::Write((tmp / "content").string(), (tmp / "good.pack").string(), &why)) << why;
  const std::string good = ReadAll(tmp / "good.pack");
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string farOffset = good;
  // The name starts at byte 16 and is 19 characters long, so the offset starts at byte 35 and this
  // changes byte 38.
  farOffset[8 + 4 + 4 + std::string("levels/level01.json").size() + 3] = '\x7f';  // the offset's high byte
  std::string climbing = good;
  // Both strings are 9 characters long, so the entry becomes "../../../vel01.json" and the rest of
  // the index stays where it was. Only the name is wrong.
  climbing.replace(climbing.find("levels/level01.json"), 9, "../../../");
  // The first cut, at 20 bytes, falls four characters into the name.
  const Case cases[] = {
      {"cut short in its index", good.substr(0, 20)},
      {"cut short in its data", good.substr(0, good.size() - 10)},
      {"an entry beyond the end of the file", farOffset},
      {"a name that climbs out", climbing},
      {"not a pack at all", "{\"Levels\": []}"},
      {"an empty file", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(tmp / "bad.pack", c.bytes);
    why.clear();
    EXPECT_FALSE(ResourceReader::Open((tmp / "bad.pack").string(), &why));
    // The reason must name the file that was refused.
    EXPECT_NE(why.find("bad.pack"), std::string::npos) << why;
  }
  EXPECT_FALSE(ResourceReader::Open((tmp / "missing").string(), &why));
  EXPECT_NE(why.find("missing"), std::string::npos);
}

}  // namespace
