#pragma once
// LevelStripHighlight: picks out the level to play next on the main menu's level strip. The
// UIManager only sets each stop's picture (done or not); the first stop still to play, bonus
// stops aside, is drawn larger with a gold bar under it; stops without a picture (past the end
// of the list) are not drawn.

#include <vector>

#include "platform/Scene.h"

namespace wb {

class Image;

class LevelStripHighlight : public Component {
  WB_COMPONENT(LevelStripHighlight)
 public:
  std::vector<Ref<Image>> stops;      // the strip's images, in order
  std::vector<Ref<GameObject>> marks;  // one bar per stop, shown under the current one
  float currentScale = 1.2f;           // size of the current stop against the others

  void LateUpdate() override;
};

}  // namespace wb
