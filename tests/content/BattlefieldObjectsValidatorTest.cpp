/*
 * Feeds small JSON documents to LevelValidator::CheckLevel and checks what it makes of the objects
 * placed on a battlefield. Level() gives a base document with one named point, and each case
 * merges its own fields into it. One test expects acceptance and reads values and defaults back
 * from LevelData. The other expects refusal and looks at the first reported problem, then at how
 * an overlong list is reported.
 */
#include <gtest/gtest.h>

#include "content/LevelValidator.h"

namespace wb {
namespace {

// The extra text is applied as a JSON merge patch: object keys are merged, but an array replaces
// the old one whole. A patch that sets "points" would therefore drop "bend", which the Direction
// cases refer to.
Json Level(const char* extra) {
  Json doc = Json::parse(R"({"name": "Field", "ShowTimer": true, "points": [{"name": "bend", "position": [5, 0, 20]}]})");
  doc.merge_patch(Json::parse(extra));
  return doc;
}

TEST(BattlefieldObjectsValidator, EveryKindOfObjectReadsWithItsDefaults) {
  LevelData d;
  std::vector<LevelProblem> problems;
  ASSERT_TRUE(LevelValidator::CheckLevel(Level(R"({
      "directionPoints": [{"position": [0, 1, 20], "Direction": "bend", "ignoreArcher": true}],
      "countingVolumes": [{"position": [0, 1, 30]}], "deathZones": [{"position": [9, 0, 30], "size": [3, 2, 3]}],
      "water": [{"position": [-8, 0.1, 25]}], "traps": [{"position": [0, 0, 15], "kind": "rocks"}],
      "coinTargets": [[1, 2, 3], {"position": [4, 5, 6], "rotation": 90}], "companions": [{"position": [3, 0, 8]}],
      "SpartanShieldCanTakeDemage": 3, "PrincessLevel": true, "princessTower": {"TowerHeight": 2}})"),
                                         "t.json", d, problems))
      << (problems.empty() ? "" : problems[0].text());
  // The entry sets one flag and leaves out the other, so a default that overwrote given values, or
  // a flag read from the wrong key, would show here.
  EXPECT_TRUE(d.directionPoints[0].ignoreArcher);
  EXPECT_FALSE(d.directionPoints[0].DoNotRestrictCollision);
  EXPECT_FLOAT_EQ(d.countingVolumes[0].size.x, 6);
  EXPECT_FLOAT_EQ(d.water[0].size.x, 8);
  EXPECT_EQ(d.traps[0].pieces, 4);
  // A coin target may be a bare [x, y, z] or an object. The bare form has no place for a rotation
  // and gets 180; the object form keeps its own 90.
  EXPECT_FLOAT_EQ(d.coinTargets[0].position.z, 3);
  EXPECT_FLOAT_EQ(d.coinTargets[0].rotation, 180);
  EXPECT_FLOAT_EQ(d.coinTargets[1].rotation, 90);
  EXPECT_EQ(d.SpartanShieldCanTakeDemage, 3);
  EXPECT_FLOAT_EQ(d.princessTower.TowerIncrementFactor, 1.2f);
}

TEST(BattlefieldObjectsValidator, EveryFaultNamesTheFieldAndWhatIsWrong) {
  const struct {
    const char* patch;
    const char* field;
    const char* fault;
  } cases[] = {
      {R"({"directionPoints": [{"Direction": "nowhere"}]})", "directionPoints[0].Direction", "unknown point \"nowhere\""},
      {R"({"directionPoints": [{}]})", "directionPoints[0].Direction", "must name the point"},
      {R"({"directionPoints": [{"Direction": "bend", "size": [0, 1, 1]}]})", "directionPoints[0].size", "more than 0"},
      {R"({"countingVolumes": [{"position": [0, 0, 9000]}]})", "countingVolumes[0].position", "within 500 m"},
      {R"({"deathZones": [{"sise": [1, 1, 1]}]})", "deathZones[0].sise", "unknown field"},
      {R"({"water": [{"depth": 0}]})", "water[0].depth", "more than 0"},
      {R"({"water": [{"size": [8, -1]}]})", "water[0].size", "more than 0"},
      {R"({"traps": [{"pieces": 40}]})", "traps[0].pieces", "1..12"},
      {R"({"traps": [{"kind": "anvils"}]})", "traps[0].kind", "unknown trap \"anvils\""},
      {R"({"traps": [{"height": 1}]})", "traps[0].height", "[2, 30]"},
      {R"({"coinTargets": [[0, 1]]})", "coinTargets[0]", "expected [x, y, z]"},
      {R"({"coinTargets": [{"rotation": "left"}]})", "coinTargets[0].rotation", "expected a number"},
      {R"({"chests": [{"position": [0, 0, -900]}]})", "chests[0].position", "within 500 m"},
      {R"({"SpartanShieldCanTakeDemage": 0})", "SpartanShieldCanTakeDemage", "1..50"},
      {R"({"princessTower": {"TowerHeight": -1}})", "princessTower.TowerHeight", "0..20"},
      {R"({"princessTower": {"TowerIncrementFactor": 0}})", "princessTower.TowerIncrementFactor", "[0.3, 5]"},
      {R"({"ShowTimer": true, "BonusLevel": true, "PrincessLevel": true})", "PrincessLevel", "bonus level"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.patch);
    std::vector<LevelProblem> problems;
    LevelData out;
    EXPECT_FALSE(LevelValidator::CheckLevel(Level(c.patch), "levels/t.json", out, problems));
    // Stops the test before problems[0] is read from an empty vector; the cases after a failing
    // one then do not run.
    ASSERT_FALSE(problems.empty());
    // Just the first problem is compared, so the intended fault of a patch has to be the first one
    // reported.
    EXPECT_EQ(problems[0].field, c.field);
    EXPECT_NE(problems[0].fault.find(c.fault), std::string::npos) << problems[0].fault;
  }
  // A list longer than any level needs is refused without a fault per entry.
  Json many = Level("{}");
  many["countingVolumes"] = Json::array();
  for (int i = 0; i < 65; ++i) many["countingVolumes"].push_back(Json::object());
  std::vector<LevelProblem> problems;
  LevelData out;
  EXPECT_FALSE(LevelValidator::CheckLevel(many, "levels/t.json", out, problems));
  // The one problem names the list without an index, unlike an entry's fault such as
  // countingVolumes[0].position.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].field, "countingVolumes");
}

}  // namespace
}  // namespace wb
