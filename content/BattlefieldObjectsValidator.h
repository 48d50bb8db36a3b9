#pragma once
// BattlefieldObjectsValidator: the checks on a level's triggers, hazards, pick-ups and friends
// (direction points, counting volumes, death zones, water, traps, chests, coin targets,
// companions, the spartans' shields and the princess tower). LevelValidator runs it on every
// level; each fault names the field ("traps[1].pieces") and what is wrong.

#include <set>
#include <string>
#include <vector>

#include "content/LevelData.h"

namespace wb {

struct LevelProblem;

class BattlefieldObjectsValidator {
 public:
  static constexpr size_t kMaxObjects = 64;   // of each kind in one level
  static constexpr float kMaxExtent = 500;    // metres from the origin, or of a box's edge
  static constexpr int kMaxTrapPieces = 12;
  static constexpr int kMaxTowerHeight = 20;  // middle segments in the template
  static constexpr int kMaxShieldArrows = 50;

  // `points`: the level's point names, for the direction points' waypoints.
  static void Check(const LevelData& level, const std::set<std::string>& points, const std::string& file,
                    std::vector<LevelProblem>& problems);
};

}  // namespace wb
