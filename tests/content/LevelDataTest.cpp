/*
 * Tests level data on two layers: LevelValidator on documents built in memory, and
 * LevelCatalogue::Load on folders of files. The validator tests start from GoodLevel(), change one
 * part of it and compare the first problem reported. The catalogue tests load a temporary folder
 * with files broken or absent, to see what takes their place, and then the shipped folder, which
 * must load without problems. Logging is silenced around the loads that are meant to fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "content/LevelCatalogue.h"
#include "content/LevelValidator.h"
#include "fixtures/TempDir.h"
#include "platform/Log.h"

namespace wb {
namespace {

// A small valid level; each bad case below patches one thing into it.
Json GoodLevel() {
  // The parts depend on each other: the wave refers to "s" and "g" by name, and totalEnemiesToKill
  // equals the two enemies sent. Changing one without the others makes every test built on this
  // level start from a faulty document.
  return Json::parse(R"({
    "name": "Test Field", "DirectStart": true, "totalEnemiesToKill": 2,
    "points": [{"name": "s", "position": [0, 0, 40]}, {"name": "g", "position": [0, 0, 1.5]}],
    "EnemiesInformation": [{"Enemies": [{"enemyType": 1}, {"enemyType": 2, "Run": true}],
                            "SpawnPoints": ["s"], "GatesDirection": ["g"]}]
  })");
}

// Also checks that the return value and the list agree: true with no problems, false with at least
// one. The file name is fixed because the fault cases compare it.
std::vector<LevelProblem> Check(const Json& doc) {
  std::vector<LevelProblem> problems;
  LevelData out;
  bool ok = LevelValidator::CheckLevel(doc, "levels/test.json", out, problems);
  EXPECT_EQ(ok, problems.empty());
  return problems;
}

TEST(LevelDataTest, AGoodLevelReadsWithItsValuesAndTheDefaultsOfWhatItLeavesOut) {
  LevelData d;
  std::vector<LevelProblem> problems;
  ASSERT_TRUE(LevelValidator::CheckLevel(GoodLevel(), "t.json", d, problems));
  EXPECT_EQ(d.EnemiesInformation[0].Enemies[1].enemyType, 2);
  EXPECT_TRUE(d.EnemiesInformation[0].Enemies[1].Run);
  // From here to DirectionalLightRotation the values are defaults, since GoodLevel() leaves those
  // fields out. The last check reads a given value again.
  EXPECT_TRUE(d.EnemiesInformation[0].PickRandomDirection);
  EXPECT_FLOAT_EQ(d.WaveInBetweenDelay, 0.2f);
  EXPECT_FLOAT_EQ(d.WaveDelay, 1);
  EXPECT_FLOAT_EQ(d.TimerValue, 30);
  EXPECT_FLOAT_EQ(d.MinMaxX.x, -70);
  EXPECT_FLOAT_EQ(d.MinMaxY.y, 35);
  EXPECT_TRUE(d.FogEnable);
  EXPECT_FLOAT_EQ(d.DirectionalLightRotation.y, -115.352f);
  EXPECT_FLOAT_EQ(d.points[1].position.z, 1.5f);
}

TEST(LevelDataTest, EveryFaultNamesTheFileTheFieldAndWhatIsWrong) {
  struct Case {
    const char* patch;  // JSON merge patch applied to the good level
    const char* field;
    const char* fault;  // a part of the fault text
  };
  // A merge patch replaces arrays whole, so the wave cases repeat the spawn points and gates they
  // do not mean to break. Some patches still upset a second rule: a wave cut to one enemy leaves
  // totalEnemiesToKill at 2, and naming both points "s" leaves the gate "g" without a point. The
  // expected fault must come first in the list, so the order in which the validator checks things
  // matters here.
  const Case cases[] = {
      {R"({"EnemiesInformation": [{"Enemies": [{"enemyType": "orc"}], "SpawnPoints": ["s"], "GatesDirection": ["g"]}]})",
       "EnemiesInformation[0].Enemies[0].enemyType", "expected an integer, got string"},
      {R"({"EnemiesInformation": [{"Enemies": [{"enemyType": 32}], "SpawnPoints": ["s"], "GatesDirection": ["g"]}]})",
       "EnemiesInformation[0].Enemies[0].enemyType", "enemy kind 32 is not in 0..31"},
      {R"({"EnemiesInformation": [{"Enemies": [{"enemyType": 1}], "SpawnPoints": ["nowhere"], "GatesDirection": ["g"]}]})",
       "EnemiesInformation[0].SpawnPoints[0]", "unknown point \"nowhere\""},
      {R"({"EnemiesInformation": [{"Enemies": [{"enemyType": 1}], "SpawnPoint": ["s"], "GatesDirection": ["g"]}]})",
       "EnemiesInformation[0].SpawnPoint", "unknown field"},
      {R"({"EnemiesInformation": [{"Enemies": [{"enemyType": 1}], "GatesDirection": ["g"]}]})",
       "EnemiesInformation[0].SpawnPoints", "needs a spawn point"},
      {R"({"points": [{"name": "s", "position": [0, 0]}, {"name": "g"}]})", "points[0].position", "expected [x, y, z]"},
      {R"({"points": [{"name": "s"}, {"name": "s"}]})", "points[1].name", "used twice"},
      {R"({"ShowTimer": true, "TimerValue": 0})", "TimerValue", "more than 0 seconds"},
      {R"({"totalEnemiesToKill": 3})", "totalEnemiesToKill", "3 kills can never be reached with 2 enemies"},
      {R"({"DirectStart": false})", "DirectStart", "would never start"},
      {R"({"Tutorial": true, "DirectStart": false})", "EC.point", "needs its pre-placed enemy"},
      {R"({"MinMaxX": [10, -10]})", "MinMaxX", "must not exceed"},
      {R"({"FogColor": [1, 2, 0]})", "FogColor", "[0, 1]"},
      {R"({"props": [{"kind": "castle"}]})", "props[0].kind", "unknown prop \"castle\""},
      {R"({"paths": [{"points": [[0, 0, 0]]}]})", "paths[0].points", "at least two points"},
      {R"({"WaveDelay": -1})", "WaveDelay", "must not be negative"},
      {R"({"BonusLevel": true})", "EnemiesInformation", "bonus level is placed without its waves"},
      {R"({"BossLevel": true})", "BossLevel", "needs a boss among its waves"},
      // numbers that stall play, and numbers a float cannot hold
      {R"({"props": [{"kind": "rock", "scale": 1.8e19}]})", "props[0].scale", "1.8e+19 is not in [-1000, 1000]"},
      {R"({"paths": [{"points": [[0, 0, 0], [0, 0, 9]], "width": 1e30}]})", "paths[0].width", "is not in"},
      {R"({"WaveInBetweenDelay": 1e10})", "WaveInBetweenDelay", "is not in"},
      {R"({"TimerValue": 1e39})", "TimerValue", "out of range"},
      {R"({"EC": {"doordamage": -1e39}})", "EC.doordamage", "out of range"},
      {R"({"points": [{"name": "s", "position": [0, 0, 4e9]}, {"name": "g"}]})", "points[0].position[2]", "is not in"},
      {R"({"traps": [{"position": [0, 0, 20], "pieces": 100000}]})", "traps[0].pieces", "is not in"},
      {R"({"water": [{"position": [0, 0, 20], "size": [3e30, 4]}]})", "water[0].size[0]", "is not in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.patch);
    // A fresh copy for each case, so that one patch cannot leak into the next.
    Json doc = GoodLevel();
    doc.merge_patch(Json::parse(c.patch));
    auto problems = Check(doc);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0].file, "levels/test.json");
    EXPECT_EQ(problems[0].field, c.field);
    EXPECT_NE(problems[0].fault.find(c.fault), std::string::npos) << problems[0].fault;
    // rfind with position 0 can match only at the start, so this is a prefix test: the text must
    // begin like "levels/test.json: WaveDelay: ".
    EXPECT_EQ(problems[0].text().rfind("levels/test.json: " + std::string(c.field) + ": ", 0), 0u);
  }
}

TEST(LevelDataTest, ListsAndNamesHaveCapsThatNameTheField) {
  // A function instead of a patch, because a merge patch cannot append to an array or repeat an
  // entry a thousand times.
  struct Case { const char* field; std::function<void(Json&)> grow; };
  const Case cases[] = {
      {"props", [](Json& d) { d["props"] = Json::array(); for (int i = 0; i < 1001; ++i) d["props"].push_back({{"kind", "rock"}}); }},
      {"EnemiesInformation", [](Json& d) {
         // Added to the two enemies already there, this makes 1003 in the first wave. The fault is
         // expected on EnemiesInformation itself, not on the path of that wave.
         for (int i = 0; i < 1001; ++i) d["EnemiesInformation"][0]["Enemies"].push_back({{"enemyType", 1}});
       }},
      {"name", [](Json& d) { d["name"] = std::string(300, 'n'); }},
  };
  for (const Case& c : cases) {
    Json doc = GoodLevel();
    c.grow(doc);
    auto problems = Check(doc);
    ASSERT_FALSE(problems.empty()) << c.field;
    EXPECT_EQ(problems[0].field, c.field);
    // The number in the message is not compared, so a cap may move without changing this test as
    // long as it stays below the sizes used above.
    EXPECT_NE(problems[0].fault.find("allowed"), std::string::npos) << problems[0].fault;
  }
}

struct LevelsDir : test::TempDir {
  LevelsDir() : TempDir("wb-levels") {}
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // following Load reads it. An existing file of that name is overwritten.
  void Write(const std::string& name, const std::string& text) const { std::ofstream(path() / name) << text; }
};

TEST(LevelDataTest, ABrokenOrMissingFileIsReportedAndItsSlotPlaysTheFallbackLevel) {
  LevelsDir dir;
  // missing.json is listed but never written, while broken.json exists and ends in the middle of
  // its object, so the two failures differ: one cannot be read, the other cannot be parsed.
  dir.Write("catalogue.json", R"({"Levels": ["good.json", "broken.json", "missing.json"],
                                  "BonusLevel": [], "ReserveLevel": "good.json"})");
  dir.Write("good.json", GoodLevel().dump());
  dir.Write("broken.json", R"({"name": "half a file", )");
  Log::SetQuiet(true);
  // Clears earlier lines so that the search in Recent() below finds a message of this load. Quiet
  // mode must still record messages for that search to succeed.
  Log::ClearRecent();
  LevelCatalogue cat = LevelCatalogue::Load(dir.str());
  // Restored before the first ASSERT, which would otherwise return early and leave logging off for
  // later tests.
  Log::SetQuiet(false);

  ASSERT_EQ(cat.Levels.size(), 3u);  // positions keep their meaning for the stored order
  EXPECT_EQ(cat.Levels[0].name, "Test Field");
  EXPECT_NE(cat.Levels[1].name.find("Fallback Level (in place of broken.json)"), std::string::npos);
  EXPECT_NE(cat.Levels[2].name.find("in place of missing.json"), std::string::npos);
  // One problem for each bad file, in catalogue order. good.json is named twice, as a level and as
  // the reserve, and adds none.
  ASSERT_EQ(cat.problems.size(), 2u);
  EXPECT_EQ(cat.problems[0].file, (dir.path() / "broken.json").string());
  EXPECT_EQ(cat.problems[1].fault, "cannot read the file");
  EXPECT_NE(Log::Recent().find("missing.json: cannot read the file"), std::string::npos);

  std::vector<LevelProblem> fallbackProblems;
  EXPECT_TRUE(LevelValidator::CheckLevelData(LevelCatalogue::Fallback(), "fallback", fallbackProblems));
  EXPECT_TRUE(LevelValidator::CheckLevelData(LevelCatalogue::Fallback(true), "fallback", fallbackProblems));
  // The streamed text is evaluated only if the check fails, and then the vector has an element 0.
  EXPECT_TRUE(fallbackProblems.empty()) << fallbackProblems[0].text();
}

TEST(LevelDataTest, AMissingCatalogueStillGivesAPlayableGame) {
  LevelsDir dir;
  Log::SetQuiet(true);
  LevelCatalogue cat = LevelCatalogue::Load(dir.str());
  Log::SetQuiet(false);
  // With an empty folder each list still gets one level, and the absent catalogue is the single
  // problem reported.
  EXPECT_EQ(cat.Levels.size(), 1u);
  EXPECT_EQ(cat.BonusLevel.size(), 1u);
  ASSERT_EQ(cat.problems.size(), 1u);
  EXPECT_EQ(cat.problems[0].fault, "cannot read the file");
}

TEST(LevelDataTest, EveryShippedLevelFileValidatesAndTheCatalogueHasWhatTheGameNeeds) {
  LevelCatalogue cat = LevelCatalogue::Load(LevelCatalogue::DefaultDirectory());
  for (const LevelProblem& p : cat.problems) ADD_FAILURE() << p.text();
  // Fatal, because Levels[0] is read next and must exist.
  ASSERT_GE(cat.Levels.size(), 12u);
  ASSERT_GE(cat.BonusLevel.size(), 3u);
  EXPECT_TRUE(cat.Levels[0].Tutorial);
  EXPECT_FALSE(cat.Levels[0].EC.point.empty());
  int timed = 0, boss = 0;
  for (const LevelData& d : cat.Levels) {
    // Boss levels with a timer are left out, so the timed level found here is one of its own.
    timed += d.ShowTimer && !d.BossLevel;
    boss += d.BossLevel;
  }
  EXPECT_GE(timed, 1);
  EXPECT_GE(boss, 1);
  for (const LevelData& d : cat.BonusLevel) EXPECT_TRUE(d.BonusLevel && d.ShowTimer) << d.name;
  // Every file in the folder is in the catalogue, so none is shipped unchecked.
  size_t files = 0;
  for (auto& e : std::filesystem::directory_iterator(LevelCatalogue::DefaultDirectory()))
    files += e.path().extension() == ".json" && e.path().filename() != "catalogue.json";
  // The 1 stands for the reserve level, so 12 levels and 3 bonus levels need 16 files. This holds
  // only while each slot has its own file: listing a file twice, or adding one without listing it,
  // breaks the equality.
  EXPECT_EQ(files, cat.Levels.size() + cat.BonusLevel.size() + 1);
}

}  // namespace
}  // namespace wb
