/*
 * Turns a level or catalogue file into a record, or into a list of problems that say where the
 * record is wrong. A document is read and parsed, converted to its record, compared with a schema
 * for unknown fields, and then checked for limits and for rules between fields. Reading and
 * conversion stop at the first failure, while the later checks run on and collect their faults
 * together. The caller's problem list is shared and only appended to, so success means that its
 * size has not grown. The output record is written only on success.
 */
#include "content/LevelValidator.h"

#include <cmath>
#include <set>

#include "content/BattlefieldObjectsValidator.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace wb {

// An empty field is left out together with its separator, so a fault of the whole file reads
// "file: fault".
std::string LevelProblem::text() const {
  std::string out = file;
  if (!field.empty()) out += ": " + field;
  return out + ": " + fault;
}

namespace {

// The props check in CheckLevelData spells these kinds out by hand in its message, so a new kind
// has to be added in both places.
const std::set<std::string>& PropKinds() {
  static const std::set<std::string> kinds{"tree", "fence", "rock", "bush", "banner"};
  return kinds;
}

// The schema of a level document: the defaults, with one element in each array of records so
// the unknown-field check can look inside them.
const Json& LevelSchema() {
  // Built on first use and then shared. A list left empty here would have no element to compare
  // with, and UnknownFields would pass over its records without a look, so a new list of records
  // in LevelData needs a line here too.
  static const Json schema = [] {
    LevelData d;
    d.points.emplace_back();
    d.EnemiesInformation.emplace_back();
    d.EnemiesInformation[0].Enemies.emplace_back();
    d.props.emplace_back();
    d.paths.emplace_back();
    d.chests.emplace_back();
    d.coinTargets.emplace_back();
    d.directionPoints.emplace_back();
    d.countingVolumes.emplace_back();
    d.deathZones.emplace_back();
    d.water.emplace_back();
    d.traps.emplace_back();
    d.companions.emplace_back();
    return Json(d);
  }();
  return schema;
}

// Splits a reader's reason "a.b[2]: expected ..." into field and fault.
LevelProblem FromReason(const std::string& file, const std::string& reason) {
  // A field path holds no space, so the first ": " ends a path only if no space comes before it.
  // In "a.b[2]: expected a number" the colon is at 6 and the first space at 7, which gives the
  // field "a.b[2]". In "bad value: x" the space at 3 comes first, so the whole reason becomes the
  // fault.
  size_t colon = reason.find(": ");
  bool hasPath = colon != std::string::npos && reason.find(' ') > colon;
  if (!hasPath) return {file, "", reason};
  return {file, reason.substr(0, colon), reason.substr(colon + 2)};
}

// Bounds that keep a level playable: places within a few kilometres, times within an hour,
// sizes well past anything authored and far from what a float or a frame can carry.
constexpr double kMaxCoordinate = 10000;  // metres from the origin
constexpr double kMaxSeconds = 3600;
constexpr double kMaxSize = 1000;         // metres, for scales, widths and areas
constexpr double kMaxDamage = 1e6;
constexpr size_t kMaxEnemies = 1000;      // in all waves together
constexpr size_t kMaxPerList = 1000;      // any other list
constexpr size_t kMaxCatalogue = 1000;    // files in one catalogue list
// Counted in bytes, so a name in UTF-8 with letters outside ASCII reaches the cap with fewer than
// 256 characters.
constexpr size_t kMaxText = 256;          // names and kinds

// Number for a fault message. NaN and the infinities get words of their own; both infinities read
// "infinite", without the sign.
std::string Shown(double v) { return std::isfinite(v) ? Log::Number(float(v)) : std::isnan(v) ? "NaN" : "infinite"; }

// Collects the faults of one file in the caller's list. It holds references to the file label and
// the list, so both must outlive it.
struct Checker {
  const std::string& file;
  std::vector<LevelProblem>& problems;
  // Taken when the checker is made, so ok() ignores problems that were in the list earlier, such
  // as those of another file. It reads `problems` and must therefore stay declared after it.
  size_t before = problems.size();
  void Fault(std::string field, std::string fault) { problems.push_back({file, std::move(field), std::move(fault)}); }
  bool ok() const { return problems.size() == before; }

  // A number must lie in [lo, hi]; NaN and the infinities never do. False after a fault.
  bool InRange(const std::string& field, double v, double lo, double hi) {
    // Written as the test for a good value because each comparison with NaN is false. The reverse
    // form, v < lo || v > hi, would let NaN through.
    if (v >= lo && v <= hi) return true;
    Fault(field, Shown(v) + " is not in [" + Shown(lo) + ", " + Shown(hi) + "]");
    return false;
  }
  bool InRange(const std::string& field, const LevelVec3& v, double lo, double hi) {
    // The && stops at the first bad component, so a vector gives at most one fault, under the
    // index of that component.
    return InRange(field + "[0]", v.x, lo, hi) && InRange(field + "[1]", v.y, lo, hi) && InRange(field + "[2]", v.z, lo, hi);
  }
  bool InRange(const std::string& field, const LevelPair& v, double lo, double hi) {
    return InRange(field + "[0]", v.x, lo, hi) && InRange(field + "[1]", v.y, lo, hi);
  }
  // A list or text may hold at most `cap` entries (bytes). False after a fault.
  bool AtMost(const std::string& field, size_t count, size_t cap) {
    // The result also guards the loops in CheckLimits: a list over its cap gives one fault, and
    // its entries are not visited there.
    if (count <= cap) return true;
    Fault(field, std::to_string(count) + " entries, more than the " + std::to_string(cap) + " allowed");
    return false;
  }
};

// Calls can be nested to build a longer path: Indexed(Indexed("paths", 1) + ".points", 4) gives
// "paths[1].points[4]".
std::string Indexed(const std::string& base, size_t i) { return base + "[" + std::to_string(i) + "]"; }

// Every number finite and within what play can carry, every list and name within its cap.
void CheckLimits(const LevelData& d, Checker& c) {
  const double kC = kMaxCoordinate;
  c.AtMost("name", d.name.size(), kMaxText);
  // The lower bounds here and for the sizes below are deliberately loose. Whether a value may be
  // zero or negative is decided in CheckLevelData, which has a clearer message: a TimerValue of -5
  // passes here and is faulted there if the level shows its timer.
  c.InRange("TimerValue", d.TimerValue, -kMaxSeconds, kMaxSeconds);
  // The upper bound is 1001: the 1000 enemies allowed in the waves and the one tutorial enemy, the
  // same sum as `killable` in CheckLevelData.
  c.InRange("totalEnemiesToKill", d.totalEnemiesToKill, -1e9, double(kMaxEnemies) + 1);
  c.InRange("WaveInBetweenDelay", d.WaveInBetweenDelay, -kMaxSeconds, kMaxSeconds);
  c.InRange("WaveDelay", d.WaveDelay, -kMaxSeconds, kMaxSeconds);
  c.InRange("MinMaxX", d.MinMaxX, -360, 360);
  c.InRange("MinMaxY", d.MinMaxY, -360, 360);
  c.InRange("XYClamp", d.XYClamp, -360, 360);
  c.InRange("DirectionalLightRotation", d.DirectionalLightRotation, -360, 360);
  c.InRange("PlayerPosition.position", d.PlayerPosition.position, -kC, kC);
  c.InRange("PlayerPosition.rotation", d.PlayerPosition.rotation, -360, 360);
  c.InRange("MyGateDirection", d.MyGateDirection, -kC, kC);
  c.InRange("InsideGateDirection", d.InsideGateDirection, -kC, kC);
  c.InRange("gate.position", d.gate.position, -kC, kC);
  c.InRange("gate.rotation", d.gate.rotation, -360, 360);
  c.InRange("gate.areaSize", d.gate.areaSize, -kMaxSize, kMaxSize);
  c.InRange("ground.size", d.ground.size, -kMaxSize, kMaxSize);
  c.InRange("ground.center", d.ground.center, -kC, kC);
  c.InRange("EC.doordamage", d.EC.doordamage, -kMaxDamage, kMaxDamage);
  c.AtMost("EC.point", d.EC.point.size(), kMaxText);

  if (c.AtMost("points", d.points.size(), kMaxPerList))
    for (size_t i = 0; i < d.points.size(); ++i) {
      c.AtMost(Indexed("points", i) + ".name", d.points[i].name.size(), kMaxText);
      c.InRange(Indexed("points", i) + ".position", d.points[i].position, -kC, kC);
      c.InRange(Indexed("points", i) + ".rotation", d.points[i].rotation, -360, 360);
    }
  // Summed over the waves because the cap holds for the whole level: three waves of 400 enemies
  // make 1200 and are refused, though each wave alone would fit. With too many waves the sum stays
  // 0, and only the wave count is reported.
  size_t enemies = 0;
  if (c.AtMost("EnemiesInformation", d.EnemiesInformation.size(), kMaxPerList))
    for (size_t w = 0; w < d.EnemiesInformation.size(); ++w) {
      const LevelWave& wave = d.EnemiesInformation[w];
      std::string base = Indexed("EnemiesInformation", w);
      enemies += wave.Enemies.size();
      c.AtMost(base + ".SpawnPoints", wave.SpawnPoints.size(), kMaxPerList);
      c.AtMost(base + ".GatesDirection", wave.GatesDirection.size(), kMaxPerList);
    }
  c.AtMost("EnemiesInformation", enemies, kMaxEnemies);
  if (c.AtMost("chests", d.chests.size(), kMaxPerList))
    for (size_t i = 0; i < d.chests.size(); ++i) {
      c.InRange(Indexed("chests", i) + ".position", d.chests[i].position, -kC, kC);
      c.InRange(Indexed("chests", i) + ".rotation", d.chests[i].rotation, -360, 360);
    }
  if (c.AtMost("coinTargets", d.coinTargets.size(), kMaxPerList))
    for (size_t i = 0; i < d.coinTargets.size(); ++i) {
      c.InRange(Indexed("coinTargets", i) + ".position", d.coinTargets[i].position, -kC, kC);
      c.InRange(Indexed("coinTargets", i) + ".rotation", d.coinTargets[i].rotation, -360, 360);
    }
  if (c.AtMost("paths", d.paths.size(), kMaxPerList))
    for (size_t i = 0; i < d.paths.size(); ++i) {
      const LevelPath& path = d.paths[i];
      c.InRange(Indexed("paths", i) + ".width", path.width, -kMaxSize, kMaxSize);
      // The points are capped for each path separately, so a long path does not use up the
      // allowance of the others.
      if (c.AtMost(Indexed("paths", i) + ".points", path.points.size(), kMaxPerList))
        for (size_t k = 0; k < path.points.size(); ++k)
          c.InRange(Indexed(Indexed("paths", i) + ".points", k), path.points[k], -kC, kC);
    }
  // Shared check for the records that are a box in space: direction points, counting volumes and
  // death zones.
  auto volume = [&](const std::string& field, const LevelVec3& position, const LevelVec3& rotation, const LevelVec3& size) {
    c.InRange(field + ".position", position, -kC, kC);
    c.InRange(field + ".rotation", rotation, -360, 360);
    c.InRange(field + ".size", size, -kMaxSize, kMaxSize);
  };
  if (c.AtMost("directionPoints", d.directionPoints.size(), kMaxPerList))
    for (size_t i = 0; i < d.directionPoints.size(); ++i) {
      const LevelDirectionPoint& p = d.directionPoints[i];
      volume(Indexed("directionPoints", i), p.position, p.rotation, p.size);
      c.AtMost(Indexed("directionPoints", i) + ".Direction", p.Direction.size(), kMaxText);
    }
  // The lists are taken by address so that the loop does not copy them; the name beside each one
  // becomes the start of its field path.
  for (const auto& [name, list] : {std::pair{"countingVolumes", &d.countingVolumes}, std::pair{"deathZones", &d.deathZones}})
    if (c.AtMost(name, list->size(), kMaxPerList))
      for (size_t i = 0; i < list->size(); ++i) volume(Indexed(name, i), (*list)[i].position, (*list)[i].rotation, (*list)[i].size);
  if (c.AtMost("water", d.water.size(), kMaxPerList))
    for (size_t i = 0; i < d.water.size(); ++i) {
      const LevelWater& w = d.water[i];
      c.InRange(Indexed("water", i) + ".position", w.position, -kC, kC);
      c.InRange(Indexed("water", i) + ".rotation", w.rotation, -360, 360);
      c.InRange(Indexed("water", i) + ".size", w.size, -kMaxSize, kMaxSize);
      c.InRange(Indexed("water", i) + ".depth", w.depth, -kMaxSize, kMaxSize);
    }
  if (c.AtMost("traps", d.traps.size(), kMaxPerList))
    for (size_t i = 0; i < d.traps.size(); ++i) {
      const LevelTrap& t = d.traps[i];
      c.InRange(Indexed("traps", i) + ".position", t.position, -kC, kC);
      c.InRange(Indexed("traps", i) + ".rotation", t.rotation, -360, 360);
      c.InRange(Indexed("traps", i) + ".height", t.height, -kMaxSize, kMaxSize);
      c.InRange(Indexed("traps", i) + ".pieces", t.pieces, -1e6, 100);  // each piece is a body
    }
  if (c.AtMost("companions", d.companions.size(), kMaxPerList))
    for (size_t i = 0; i < d.companions.size(); ++i) {
      c.InRange(Indexed("companions", i) + ".position", d.companions[i].position, -kC, kC);
      c.InRange(Indexed("companions", i) + ".rotation", d.companions[i].rotation, -360, 360);
    }
  c.InRange("princessTower.TowerHeight", d.princessTower.TowerHeight, -1e6, 100);
  c.InRange("princessTower.TowerIncrementFactor", d.princessTower.TowerIncrementFactor, -kMaxSize, kMaxSize);
  c.InRange("princessTower.position", d.princessTower.position, -kC, kC);
  if (c.AtMost("props", d.props.size(), kMaxPerList))
    for (size_t i = 0; i < d.props.size(); ++i) {
      c.AtMost(Indexed("props", i) + ".kind", d.props[i].kind.size(), kMaxText);
      c.InRange(Indexed("props", i) + ".position", d.props[i].position, -kC, kC);
      c.InRange(Indexed("props", i) + ".rotation", d.props[i].rotation, -360, 360);
      c.InRange(Indexed("props", i) + ".scale", d.props[i].scale, -kMaxSize, kMaxSize);
    }
}

}  // namespace

// Walks document and schema side by side and reports each key that the schema lacks, with its full
// path, such as "EnemiesInformation[2].SpawnPoint". Where the two differ in type it says nothing:
// both callers convert the document to its record first, and wrong types are the conversion's
// concern. Only names are compared, so the values in the schema do not matter.
void LevelValidator::UnknownFields(const Json& doc, const Json& schema, const std::string& path,
                                   const std::string& file, std::vector<LevelProblem>& problems) {
  if (doc.is_object() && schema.is_object()) {
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      std::string field = path.empty() ? it.key() : path + "." + it.key();
      auto known = schema.find(it.key());
      if (known == schema.end()) {
        problems.push_back({file, field, "unknown field"});
        // There is no schema to go on with below an unknown field, so whatever it contains is
        // covered by this one problem.
        continue;
      }
      UnknownFields(*it, *known, field, file, problems);
    }
  } else if (doc.is_array() && schema.is_array() && !schema.empty() && schema[0].is_object()) {
    // The first schema element stands for every element of the document's list. Lists of plain
    // values never get here, since they have no field names to check.
    for (size_t i = 0; i < doc.size(); ++i) UnknownFields(doc[i], schema[0], Indexed(path, i), file, problems);
  }
}

namespace {
// A file of the level data, read and parsed with the same bounds from the disk or the content;
// false with the problem (the file's reason without its name, which labels it).
bool ReadDocument(const std::string& path, const ResourceReader* content, Json& doc, std::string& file,
                  std::vector<LevelProblem>& problems) {
  // This label goes back to the caller, which uses it for the later checks too, so all problems of
  // one file carry the same name.
  file = content ? content->Where(path) : path;
  std::string reason, text;
  // Turns true only through a successful parse. A failed read and a text that is too long both
  // leave it false and fall through to the problem below, with the reason set on the way.
  bool ok = false;
  if (!content) {
    ok = JsonUtility::ParseFile(path, doc, &reason);
  } else if (!content->Read(path, text, &reason)) {
  } else if (text.size() > JsonUtility::kMaxFileBytes) {
    // The length is tested before parsing, so an oversized text from the content never reaches the
    // parser.
    reason = std::to_string(text.size()) + " bytes, more than the " + std::to_string(JsonUtility::kMaxFileBytes) +
             " a data file may have";
  } else {
    ok = JsonUtility::Parse(text, doc, &reason);
  }
  if (ok) return true;
  // The reason may already start with the file's name.
  std::string prefix = file + ": ";
  // rfind with position 0 matches only at the start of the text. Without the cut,
  // LevelProblem::text() would print the file name twice.
  if (reason.rfind(prefix, 0) == 0) reason.erase(0, prefix.size());
  problems.push_back({file, "", reason});
  return false;
}
}  // namespace

// Adds only the reading to CheckLevel. When it fails, `out` keeps what it held before.
bool LevelValidator::LoadLevel(const std::string& path, LevelData& out, std::vector<LevelProblem>& problems,
                               const ResourceReader* content) {
  Json doc;
  std::string file;
  if (!ReadDocument(path, content, doc, file, problems)) return false;
  return CheckLevel(doc, file, out, problems);
}

bool LevelValidator::CheckLevel(const Json& doc, const std::string& file, LevelData& out,
                                std::vector<LevelProblem>& problems) {
  // The list may already hold problems of other files, so success is judged by growth and not by
  // whether the list is empty.
  size_t before = problems.size();
  LevelData level;
  std::string reason;
  // Conversion has to succeed before anything else runs, because the later checks need a filled
  // record. Its single reason is split into field and fault.
  if (!JsonUtility::FromDocument(doc, level, &reason)) {
    problems.push_back(FromReason(file, reason));
    return false;
  }
  // Conversion alone does not reveal a misspelt field, so the document itself is compared here. A
  // problem found now does not stop the next check, and the author sees both kinds in one run.
  UnknownFields(doc, LevelSchema(), "", file, problems);
  CheckLevelData(level, file, problems);
  if (problems.size() != before) return false;
  out = std::move(level);
  return true;
}

// Checks the limits first and then the rules that tie fields together. Nothing returns early, so
// the rules also run on records that broke a limit and must cope with any value. The result counts
// only the problems added by this call.
bool LevelValidator::CheckLevelData(const LevelData& d, const std::string& file, std::vector<LevelProblem>& problems) {
  Checker c{file, problems};
  CheckLimits(d, c);
  if (d.name.empty()) c.Fault("name", "must not be empty");
  // The negated form also faults a NaN. Without ShowTimer the value may be zero or negative.
  if (d.ShowTimer && !(d.TimerValue > 0)) c.Fault("TimerValue", "a timed level needs more than 0 seconds");
  if (d.totalEnemiesToKill < 1) c.Fault("totalEnemiesToKill", "must be at least 1");
  if (d.WaveInBetweenDelay < 0) c.Fault("WaveInBetweenDelay", "must not be negative");
  if (d.WaveDelay < 0) c.Fault("WaveDelay", "must not be negative");
  if (d.MinMaxX.x > d.MinMaxX.y) c.Fault("MinMaxX", "the first limit must not exceed the second");
  if (d.MinMaxY.x > d.MinMaxY.y) c.Fault("MinMaxY", "the first limit must not exceed the second");
  const LevelColor& fog = d.FogColor;
  for (float ch : {fog.r, fog.g, fog.b, fog.a})
    if (ch < 0 || ch > 1) {
      c.Fault("FogColor", "channels must lie in [0, 1]");
      break;
    }

  // Gathers the point names before any reference is checked. A repeated name is reported at its
  // later index, and an empty one is not added, so a reference to "" counts as an unknown point.
  std::set<std::string> names;
  for (size_t i = 0; i < d.points.size(); ++i) {
    const std::string& n = d.points[i].name;
    if (n.empty()) c.Fault(Indexed("points", i) + ".name", "must not be empty");
    else if (!names.insert(n).second) c.Fault(Indexed("points", i) + ".name", "\"" + Log::Excerpt(n) + "\" is used twice");
  }
  auto checkRef = [&](const std::string& field, const std::string& name) {
    if (!names.count(name)) c.Fault(field, "unknown point \"" + Log::Excerpt(name) + "\"");
  };
  // Used for wave enemies and for the tutorial enemy. The message spells out 0..31, so it has to
  // change together with kEnemyKinds.
  auto checkKind = [&](const std::string& field, int kind, int bossIndex) {
    if (kind < 0 || kind >= kEnemyKinds)
      c.Fault(field + ".enemyType", "enemy kind " + std::to_string(kind) + " is not in 0..31");
    if (bossIndex < 0) c.Fault(field + ".BossIndex", "must not be negative");
  };

  int enemies = 0;
  bool anyBoss = false;
  for (size_t w = 0; w < d.EnemiesInformation.size(); ++w) {
    const LevelWave& wave = d.EnemiesInformation[w];
    std::string base = Indexed("EnemiesInformation", w);
    for (size_t e = 0; e < wave.Enemies.size(); ++e)
      checkKind(Indexed(base + ".Enemies", e), wave.Enemies[e].enemyType, wave.Enemies[e].BossIndex);
    for (size_t s = 0; s < wave.SpawnPoints.size(); ++s) checkRef(Indexed(base + ".SpawnPoints", s), wave.SpawnPoints[s]);
    for (size_t g = 0; g < wave.GatesDirection.size(); ++g)
      checkRef(Indexed(base + ".GatesDirection", g), wave.GatesDirection[g]);
    // A wave without enemies may leave both lists empty; one with enemies needs at least one entry
    // in each.
    if (!wave.Enemies.empty() && wave.SpawnPoints.empty()) c.Fault(base + ".SpawnPoints", "a wave with enemies needs a spawn point");
    if (!wave.Enemies.empty() && wave.GatesDirection.empty())
      c.Fault(base + ".GatesDirection", "a wave with enemies needs a target point at the gate");
    enemies += int(wave.Enemies.size());
    for (const LevelEnemy& e : wave.Enemies) {
      // checkKind has already reported such a kind; skipping it keeps values outside the valid
      // range from being cast to the enum.
      if (e.enemyType < 0 || e.enemyType >= kEnemyKinds) continue;
      EnemyController probe;  // the rule book answers for a kind through an enemy of it
      probe.MyType.enemyType = EnemyType::Type(e.enemyType);
      // One boss in any wave is enough, so the flag is only ever raised.
      anyBoss |= EnemyManager::AmIBoss(&probe);
    }
  }
  // The tutorial enemy is not looked at here: a boss placed through EC does not satisfy a boss
  // level.
  if (d.BossLevel && !anyBoss) c.Fault("BossLevel", "a boss level needs a boss among its waves");

  // An empty EC.point means that the level has no tutorial enemy; its kind and BossIndex then go
  // unchecked.
  bool hasTutorialEnemy = !d.EC.point.empty();
  if (hasTutorialEnemy) {
    checkRef("EC.point", d.EC.point);
    checkKind("EC", d.EC.enemyType, d.EC.BossIndex);
  }
  if (d.Tutorial && !hasTutorialEnemy) c.Fault("EC.point", "a tutorial level needs its pre-placed enemy");
  // Waves of 3 and 4 enemies plus a tutorial enemy make 8, so a goal of 8 passes and 9 is faulted.
  // Levels that show a timer are exempt from this comparison.
  int killable = enemies + (hasTutorialEnemy ? 1 : 0);
  if (!d.ShowTimer && d.totalEnemiesToKill > killable)
    c.Fault("totalEnemiesToKill", std::to_string(d.totalEnemiesToKill) + " kills can never be reached with " +
                                      std::to_string(killable) + " enemies");
  // The bonus case comes first, so a bonus level with waves gets this fault alone and not also the
  // advice to set DirectStart, which would not help it.
  if (d.BonusLevel && enemies > 0)
    c.Fault("EnemiesInformation", "a bonus level is placed without its waves; put coin targets and chests in it");
  else if (!d.Tutorial && !d.DirectStart && enemies > 0)
    c.Fault("DirectStart", "the waves would never start: set DirectStart or make it a tutorial level");

  // CheckLimits lets zero and negative sizes through, so this is where they are refused. One fault
  // covers all three sides.
  if (d.gate.areaSize.x <= 0 || d.gate.areaSize.y <= 0 || d.gate.areaSize.z <= 0)
    c.Fault("gate.areaSize", "every side must be more than 0");
  if (d.ground.size.x <= 0 || d.ground.size.y <= 0) c.Fault("ground.size", "both sides must be more than 0");
  for (size_t i = 0; i < d.paths.size(); ++i) {
    if (d.paths[i].points.size() < 2) c.Fault(Indexed("paths", i) + ".points", "a path needs at least two points");
    if (d.paths[i].width <= 0) c.Fault(Indexed("paths", i) + ".width", "must be more than 0");
  }
  for (size_t i = 0; i < d.props.size(); ++i) {
    if (!PropKinds().count(d.props[i].kind))
      c.Fault(Indexed("props", i) + ".kind", "unknown prop \"" + Log::Excerpt(d.props[i].kind) + "\" (tree, fence, rock, bush, banner)");
    if (d.props[i].scale <= 0) c.Fault(Indexed("props", i) + ".scale", "must be more than 0");
  }
  // Gets the point names gathered above and the same problem list, so what it adds there counts in
  // c.ok() as well.
  BattlefieldObjectsValidator::Check(d, names, file, problems);
  return c.ok();
}

// Follows the same steps as a level file: read, convert, look for unknown fields, check, and fill
// `out` only if no problem was added. It checks the names of the level files but does not open
// them.
bool LevelValidator::LoadCatalogue(const std::string& where, LevelCatalogueData& out, std::vector<LevelProblem>& problems,
                                   const ResourceReader* content) {
  size_t before = problems.size();
  Json doc;
  std::string path, reason;
  if (!ReadDocument(where, content, doc, path, problems)) return false;
  LevelCatalogueData cat;
  if (!JsonUtility::FromDocument(doc, cat, &reason)) {
    problems.push_back(FromReason(path, reason));
    return false;
  }
  // The record just read serves as the schema. Written back to JSON, it has the fields the record
  // knows, and a key of the document that is absent from it is unknown.
  UnknownFields(doc, Json(cat), "", path, problems);
  // This checker starts counting after the unknown-field check, so its ok() would miss those
  // problems. The decision below therefore uses `before`, taken at the top of the function.
  Checker c{path, problems};
  c.AtMost("Levels", cat.Levels.size(), kMaxCatalogue);
  c.AtMost("BonusLevel", cat.BonusLevel.size(), kMaxCatalogue);
  c.AtMost("ReserveLevel", cat.ReserveLevel.size(), kMaxText);
  // Stops at the cap, so an overlong list adds problems for its first 1000 names at most, besides
  // the one for its length.
  for (size_t i = 0; i < cat.Levels.size() && i < kMaxCatalogue; ++i) c.AtMost(Indexed("Levels", i), cat.Levels[i].size(), kMaxText);
  for (size_t i = 0; i < cat.BonusLevel.size() && i < kMaxCatalogue; ++i)
    c.AtMost(Indexed("BonusLevel", i), cat.BonusLevel[i].size(), kMaxText);
  // Only the normal list and the reserve level are required; an empty BonusLevel list is accepted.
  if (cat.Levels.empty()) problems.push_back({path, "Levels", "the normal catalogue needs at least one level"});
  if (cat.ReserveLevel.empty()) problems.push_back({path, "ReserveLevel", "must name a level file"});
  if (problems.size() != before) return false;
  out = std::move(cat);
  return true;
}

}  // namespace wb
