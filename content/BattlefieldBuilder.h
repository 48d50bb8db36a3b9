#pragma once
// BattlefieldBuilder: the look of a level from its data, built from primitives: the ground, the
// dirt roads from the camps to the gate, trees, bushes, rocks, fences and banners, the castle wall
// with its gatehouse, towers and the player's stand on top, hills, mountains and clouds beyond the
// forest edge (merged meshes without colliders), and a camp behind every spawn point so the
// player can read where enemies will come from.

#include "content/LevelData.h"
#include "platform/Effects.h"
#include "platform/Scene.h"

namespace wb {

class BattlefieldBuilder {
 public:
  // Builds "Battlefield" under `parent` and returns it.
  static GameObject* Build(const LevelData& level, Transform& parent);

  // One prop of the given kind at the origin of a new object under `parent` (tree, fence, rock,
  // bush, banner); unknown kinds are built as a rock so a bad value stays visible.
  static GameObject* Prop(const LevelProp& prop, Transform& parent);
  // A flat block from a to b on the ground, `width` wide: one road segment.
  static GameObject* RoadSegment(Vector3 a, Vector3 b, float width, Color color, Transform& parent);
  // A primitive part with its own colour.
  static GameObject* Part(const char* name, PrimitiveType type, Vector3 localPosition, Vector3 localScale, Color color,
                          Transform& parent, Vector3 localAngles = {});
};

}  // namespace wb
