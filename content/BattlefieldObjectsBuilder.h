#pragma once
// BattlefieldObjectsBuilder: the things a level file places besides its enemies, built from
// primitives into the level template: the path triggers (direction points, counting volumes,
// death zones), ponds, hanging traps, treasure chests, coin targets, companions, the spartans'
// shield setting and, on a princess level, the princess's tower beside the hidden gate.
//
// Layers: the path triggers sit on kHazardLayer, which only enemy roots enter (no arrow, no body
// part: a death zone must not swallow them); loose pieces (trap loads, coin-target rings) sit on
// kPiecesLayer, which arrows pass through (so they reach the trap's or target's trigger) but
// the ground and the enemies' body parts stop; a trap's sling sits on kNetLayer, which meets only
// the ground, so it neither shields the enemies under it nor holds up the pieces.

#include <functional>
#include <string>

#include "content/LevelData.h"
#include "platform/Scene.h"

namespace wb {

class LevelInfo;
class PrincessGateAreaDetector;

class BattlefieldObjectsBuilder {
 public:
  static constexpr int kHazardLayer = 15;
  static constexpr int kPiecesLayer = 16;
  static constexpr int kNetLayer = 17;     // a trap's sling: it meets only the ground
  static void SetUpLayers();  // names them and sets their collisions; idempotent

  using PointLookup = std::function<Transform*(const std::string&)>;
  // Builds "Battlefield Objects" under the level root.
  static void Build(const LevelData& level, LevelInfo& info, const PointLookup& point);
  // The tower, the princess and her treasure, wired into the gate area's detector.
  static void BuildPrincessTower(const LevelData& level, PrincessGateAreaDetector& tower, Transform& levelRoot);
};

}  // namespace wb
