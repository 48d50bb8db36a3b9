#pragma once
// BonusLevelManager: every fifth level from level 6 on, the main menu offers a bonus level from
// the bonus catalogue. The first offer (level 6) is free and cannot be declined; later ones cost
// a rewarded video and can be declined, which holds the offer back until a normal level has been
// left with Next.

#include "platform/Scene.h"

namespace wb {

class BonusLevelManager : public Component {
  WB_COMPONENT(BonusLevelManager)
 public:
  static constexpr const char* BonusLevelPlacement = "Bonus_Level";

  static inline Ref<BonusLevelManager> instance;

  RoutineHandle ShowBonusLevelCor;

  void Awake() override { instance = this; }

  static bool BonusTime(int level);  // max(level - 1, 1) is a multiple of 5
  bool FreeBonusLevelDecider();      // the stored level is 6
  void DecideBonusLevelStatus();     // after a normal level is placed: show the offer at a bonus stop
  void ShowBonusLevel();
  void PlayBonusLevelBtn();          // the offer's play button: at once when free, else through a video
  void CloseBonusLevel();            // the offer's decline button
  void PlayBonusLevel();             // the next load plays a bonus level

 private:
  Routine ShowBonusLevelRoutine();
};

}  // namespace wb
