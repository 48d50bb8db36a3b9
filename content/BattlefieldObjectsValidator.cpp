/*
 * Checks the placed objects of a level's data and appends a problem for each broken rule, without
 * changing the level or stopping at the first fault. Check binds the file name and the result list
 * into one helper, then walks the lists, giving each item a path such as traps[2].height so the
 * author can find it. A list that is too long gets a single problem and its items are skipped. The
 * single settings for shield and tower are checked last, whatever the lists held.
 */
#include "content/BattlefieldObjectsValidator.h"

#include <cmath>

#include "content/LevelValidator.h"

namespace wb {

namespace {

// Holds references only, so it must not outlive the call to Check that made it.
struct Faults {
  const std::string& file;
  std::vector<LevelProblem>& problems;
  void Add(std::string field, std::string fault) { problems.push_back({file, std::move(field), std::move(fault)}); }

  // Every number of a place is finite (the reader sees to that) and lies on the battlefield.
  void Place(const std::string& field, const LevelVec3& v) {
    // Each axis is tested alone, so the limit is a cube and not a distance: x = 400 with z = 400
    // passes. Exactly 500 passes too. The number in the message is plain text and has to change
    // along with kMaxExtent.
    if (std::fabs(v.x) > BattlefieldObjectsValidator::kMaxExtent || std::fabs(v.y) > BattlefieldObjectsValidator::kMaxExtent ||
        std::fabs(v.z) > BattlefieldObjectsValidator::kMaxExtent)
      Add(field, "must lie within 500 m of the gate");
  }
  void Size(const std::string& field, std::initializer_list<float> edges) {
    // Written as !(e > 0) so that a NaN fails as well as zero and negative edges.
    for (float e : edges)
      if (!(e > 0) || e > BattlefieldObjectsValidator::kMaxExtent) {
        // Leaving at the first bad edge gives one problem for the field, not one for each edge.
        Add(field, "every edge must be more than 0 and at most 500 m");
        return;
      }
  }
  void Angle(const std::string& field, float a) {
    if (std::fabs(a) > 3600) Add(field, "must lie within [-3600, 3600] degrees");
  }
  // True lets the caller go on to the items; false skips them, so a huge list cannot flood the
  // result. An empty list passes.
  template <class T>
  bool Count(const std::string& field, const std::vector<T>& list) {
    if (list.size() <= BattlefieldObjectsValidator::kMaxObjects) return true;
    Add(field, "at most 64 in one level");
    return false;
  }
};

std::string At(const char* base, size_t i) { return std::string(base) + "[" + std::to_string(i) + "]"; }

void Volume(Faults& f, const std::string& base, const LevelVec3& position, const LevelVec3& size) {
  f.Place(base + ".position", position);
  f.Size(base + ".size", {size.x, size.y, size.z});
}

}  // namespace

void BattlefieldObjectsValidator::Check(const LevelData& d, const std::set<std::string>& points, const std::string& file,
                                        std::vector<LevelProblem>& problems) {
  Faults f{file, problems};

  if (f.Count("directionPoints", d.directionPoints))
    for (size_t i = 0; i < d.directionPoints.size(); ++i) {
      const LevelDirectionPoint& p = d.directionPoints[i];
      std::string base = At("directionPoints", i);
      Volume(f, base, p.position, p.size);
      // The empty name is caught first, otherwise it would be reported as an unknown point with
      // nothing between the quotes.
      if (p.Direction.empty()) f.Add(base + ".Direction", "must name the point the enemies are sent to");
      else if (!points.count(p.Direction)) f.Add(base + ".Direction", "unknown point \"" + p.Direction + "\"");
    }
  if (f.Count("countingVolumes", d.countingVolumes))
    for (size_t i = 0; i < d.countingVolumes.size(); ++i)
      Volume(f, At("countingVolumes", i), d.countingVolumes[i].position, d.countingVolumes[i].size);
  if (f.Count("deathZones", d.deathZones))
    for (size_t i = 0; i < d.deathZones.size(); ++i)
      Volume(f, At("deathZones", i), d.deathZones[i].position, d.deathZones[i].size);
  if (f.Count("water", d.water))
    for (size_t i = 0; i < d.water.size(); ++i) {
      const LevelWater& w = d.water[i];
      std::string base = At("water", i);
      f.Place(base + ".position", w.position);
      f.Angle(base + ".rotation", w.rotation);
      f.Size(base + ".size", {w.size.x, w.size.y});
      if (!(w.depth > 0) || w.depth > 50) f.Add(base + ".depth", "must be more than 0 and at most 50 m");
    }
  if (f.Count("traps", d.traps))
    for (size_t i = 0; i < d.traps.size(); ++i) {
      const LevelTrap& t = d.traps[i];
      std::string base = At("traps", i);
      f.Place(base + ".position", t.position);
      f.Angle(base + ".rotation", t.rotation);
      // Both ends are allowed. At the lowest height of 2 the sling, 0.72 below the load's middle,
      // still hangs 1.28 m above the base.
      if (!(t.height >= 2) || t.height > 30) f.Add(base + ".height", "must lie within [2, 30] m");
      // Twelve pieces make four rows of three in the builder.
      if (t.pieces < 1 || t.pieces > kMaxTrapPieces) f.Add(base + ".pieces", "must lie within 1..12");
      // The match is exact, capitals included. The builder would turn a misspelt "rock" into logs
      // without a word, so it has to be caught here.
      if (t.kind != "logs" && t.kind != "rocks") f.Add(base + ".kind", "unknown trap \"" + t.kind + "\" (logs, rocks)");
    }
  if (f.Count("chests", d.chests))
    for (size_t i = 0; i < d.chests.size(); ++i) f.Place(At("chests", i) + ".position", d.chests[i].position);
  if (f.Count("coinTargets", d.coinTargets))
    for (size_t i = 0; i < d.coinTargets.size(); ++i) {
      f.Place(At("coinTargets", i) + ".position", d.coinTargets[i].position);
      f.Angle(At("coinTargets", i) + ".rotation", d.coinTargets[i].rotation);
    }
  if (f.Count("companions", d.companions))
    for (size_t i = 0; i < d.companions.size(); ++i) f.Place(At("companions", i) + ".position", d.companions[i].position);

  if (d.SpartanShieldCanTakeDemage < 1 || d.SpartanShieldCanTakeDemage > kMaxShieldArrows)
    f.Add("SpartanShieldCanTakeDemage", "must lie within 1..50");

  const LevelPrincessTower& tower = d.princessTower;
  // A height of 0 is valid. These tower checks run on every level, princess or not, so the default
  // values must pass them too.
  if (tower.TowerHeight < 0 || tower.TowerHeight > kMaxTowerHeight) f.Add("princessTower.TowerHeight", "must lie within 0..20");
  if (!(tower.TowerIncrementFactor >= 0.3f) || tower.TowerIncrementFactor > 5)
    f.Add("princessTower.TowerIncrementFactor", "must lie within [0.3, 5] m");
  f.Place("princessTower.position", tower.position);
  // The tower takes the gate's place, so the two flags exclude each other.
  if (d.PrincessLevel && d.BonusLevel) f.Add("PrincessLevel", "a bonus level has no gate to put a tower in place of");
}

}  // namespace wb
