#pragma once
// LevelTemplateBuilder: turns checked level data into a level template, the tree whose root
// carries LevelInfo: battlefield, gate and gate area, the named points, the player's stand, the
// gate aim and inside points, and the tutorial enemy. Built into the current build target
// (the runtime's template store for the catalogue).

#include <functional>

#include "content/LevelData.h"
#include "enemies/EnemyType.h"
#include "platform/Scene.h"

namespace wb {

class LevelInfo;

class LevelTemplateBuilder {
 public:
  // Makes the copy of an enemy template that a level embeds (its tutorial enemy); null when the
  // kind has none. The enemy content provides it.
  using EnemyMaker = std::function<GameObject*(const EnemyType&)>;

  static LevelInfo& Build(const LevelData& level, const EnemyMaker& makeEnemy = {});
};

}  // namespace wb
