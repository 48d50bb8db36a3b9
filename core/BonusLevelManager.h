#pragma once
// BonusLevelManager: every fifth level from level 6 on, the main menu offers a bonus level.
// For now the rules the rest of the game asks (bonus stops, the free first offer) and playing a
// bonus level; the offer dialogue arrives with the bonus levels themselves.

#include "platform/Scene.h"

namespace wb {

class BonusLevelManager : public Component {
  WB_COMPONENT(BonusLevelManager)
 public:
  static inline Ref<BonusLevelManager> instance;

  RoutineHandle ShowBonusLevelCor;

  void Awake() override { instance = this; }

  static bool BonusTime(int level);  // max(level - 1, 1) is a multiple of 5
  bool FreeBonusLevelDecider();      // the stored level is 6
  void DecideBonusLevelStatus() {}   // the offer arrives with the bonus levels
  void PlayBonusLevel();             // the next load plays a bonus level
};

}  // namespace wb
