/*
 * Checks how JsonUtility turns records into text and back, and what it reports when it can't.
 * WB_JSON_RECORD lists the fields of three small structs, and the tests pass these through ToJson,
 * FromJson and FromJsonOverwrite. Reading a record either fills it or returns false with a reason
 * that gives the path to the bad field. The last test works on a parsed Json document, from which
 * a single node can be read into a record.
 */
#include "platform/Json.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace wb {
namespace {

struct LevelRandomization {
  std::vector<int> order;
};
WB_JSON_RECORD(LevelRandomization, order)

struct Wave {
  // The defaults are distinct and non-zero, so a test can tell a field that was left out from one
  // that was read or zeroed.
  int count = 3;
  float delay = 1.5f;
  std::string kind = "orc";
};
WB_JSON_RECORD(Wave, count, delay, kind)

struct LevelData {
  std::string name = "meadow";
  std::vector<Wave> waves;
  bool night = false;
  Wave boss;
};
// Comes after the Wave registration because waves and boss are themselves read and written as Wave
// records.
WB_JSON_RECORD(LevelData, name, waves, night, boss)

TEST(JsonTest, RecordsWriteCompactTextAndReadItBack) {
  EXPECT_EQ(JsonUtility::ToJson(LevelRandomization{{2, 0, 1}}), R"({"order":[2,0,1]})");
  EXPECT_EQ(JsonUtility::ToJson(LevelRandomization{}), R"({"order":[]})");

  LevelRandomization back;
  ASSERT_TRUE(JsonUtility::FromJson(R"({"order":[2,0,1]})", back));
  EXPECT_EQ(back.order, (std::vector<int>{2, 0, 1}));

  Wave odd;
  // The byte 0xff can't occur in valid UTF-8. It comes out as the three bytes ef bf bd, and the
  // text around it is kept.
  odd.kind = "bad \xff utf-8";  // written with a replacement character, not an exception
  EXPECT_EQ(JsonUtility::ToJson(odd), "{\"count\":3,\"delay\":1.5,\"kind\":\"bad \xef\xbf\xbd utf-8\"}");
}

TEST(JsonTest, MalformedTextIsRejectedWithAReasonAndLeavesTheTargetAlone) {
  // The second item is a part of the reason, not all of it. The last two rows are range checks:
  // 4294967296 is 2^32, which would wrap to 0 in a 32-bit int, and -2147483649 is one below the
  // smallest such int.
  const std::pair<const char*, const char*> cases[] = {
      {"", "unexpected end of input"},
      {R"({"order":[2,0,1])", "unexpected end of input"},
      {R"({"order":[2,0,1]} x)", "syntax error"},
      {"[2,0,1]", "expected an object, got array"},
      {R"({"order":"2,0,1"})", "order: expected an array, got string"},
      {R"({"order":null})", "order: expected an array, got null"},
      {R"({"order":[2,"0",1]})", "order[1]: expected an integer, got string"},
      {R"({"order":[2.5]})", "order[0]: expected an integer, got number"},
      {R"({"order":[4294967296]})", "order[0]: integer 4294967296 out of range"},
      {R"({"order":[-2147483649]})", "out of range"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    // No row holds the element 7, so finding it afterwards proves nothing was written, even where
    // a good element comes before the bad one, as in [2,"0",1].
    LevelRandomization out{{7}};
    std::string reason;
    EXPECT_FALSE(JsonUtility::FromJson(text, out, &reason));
    EXPECT_NE(reason.find(expected), std::string::npos) << reason;
    EXPECT_EQ(out.order, std::vector<int>{7});
  }
}

TEST(JsonTest, MissingFieldsKeepDefaultsOrCurrentValuesAndNestedFaultsNameTheirPlace) {
  LevelData level;
  // The second wave is empty and still becomes an element, made of defaults. The unknown field
  // "extra" is no error.
  ASSERT_TRUE(JsonUtility::FromJson(R"({"waves":[{"count":5},{}],"extra":true})", level));
  ASSERT_EQ(level.waves.size(), 2u);
  EXPECT_EQ(level.waves[0].count, 5);
  EXPECT_EQ(level.waves[0].delay, 1.5f);
  EXPECT_EQ(level.waves[1].kind, "orc");
  EXPECT_EQ(level.name, "meadow");

  level.name = "keep";
  level.boss.kind = "dragon";
  // Overwriting merges into nested records too: boss gets the new count but keeps "dragon", and
  // the absent waves keep their two elements.
  ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"night":true,"boss":{"count":9}})", level));
  EXPECT_EQ(level.name, "keep");
  EXPECT_TRUE(level.night);
  EXPECT_EQ(level.boss.count, 9);
  EXPECT_EQ(level.boss.kind, "dragon");
  EXPECT_EQ(level.waves.size(), 2u);

  LevelData fresh;
  ASSERT_TRUE(JsonUtility::FromJson(R"({"night":true})", fresh));
  EXPECT_EQ(fresh.boss.kind, "orc");  // FromJson starts from defaults, not from what `fresh` held

  std::string reason;
  // The first wave is good and the fault is in the second, so the reason has to carry the index.
  EXPECT_FALSE(JsonUtility::FromJson(R"({"waves":[{"count":1},{"kind":4}]})", level, &reason));
  EXPECT_NE(reason.find("waves[1].kind: "), std::string::npos) << reason;
  EXPECT_FALSE(JsonUtility::FromJson(R"({"boss":{"count":"many"}})", level, &reason));
  EXPECT_NE(reason.find("boss.count: expected an integer, got string"), std::string::npos) << reason;
  // Had a failed FromJson stored its fresh record, the name would be back to "meadow".
  EXPECT_EQ(level.name, "keep");
}

TEST(JsonTest, DocumentsParseFromTextAndFilesAndFailuresNameTheFile) {
  Json doc;
  ASSERT_TRUE(JsonUtility::Parse(R"({"waves":[{"count":2}],"fog":0.5})", doc));
  EXPECT_EQ(doc["waves"][0]["count"], 2);
  Wave wave;
  // A node inside a document can be read as a record directly, without going through text again.
  ASSERT_TRUE(JsonUtility::FromDocument(doc["waves"][0], wave));
  EXPECT_EQ(wave.count, 2);

  std::string missing = (std::filesystem::temp_directory_path() / "wb-no-such-level.json").string();
  std::string reason;
  EXPECT_FALSE(JsonUtility::ParseFile(missing, doc, &reason));
  EXPECT_NE(reason.find(missing), std::string::npos) << reason;
}

}  // namespace
}  // namespace wb
