#pragma once
// CustomAnaltyics: reports a level started, completed or lost to the publisher, the attribution
// service and the game-analytics service, in that order. Nothing is read back.

#include "platform/Scene.h"

namespace wb {

class CustomAnaltyics : public Component {
  WB_COMPONENT(CustomAnaltyics)
 public:
  static inline Ref<CustomAnaltyics> instance;

  void Awake() override { instance = this; }

  // level: the stored level number, or the bonus counter when BonusLevel is true.
  void GameStartAnaltyics(int level, bool BonusLevel);
  void LevelCompleteAnaltyics(int level, bool BonusLevel);
  void GameOverAnaltyics(int level);  // the level number, also in a bonus level
};

}  // namespace wb
