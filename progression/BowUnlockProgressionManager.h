#pragma once
// BowUnlockProgressionManager: the bow progression shown after a won level. Until bows exist
// there is no bow to progress, so opening it goes straight on to the score screen.

#include "platform/Scene.h"

namespace wb {

class BowUnlockProgressionManager : public Component {
  WB_COMPONENT(BowUnlockProgressionManager)
 public:
  static inline Ref<BowUnlockProgressionManager> instance;

  bool unlockbow = false;
  int currentunlockbowindex = 0;

  void Awake() override { instance = this; }
  void OpenBowProgression();  // leads to GameManager.LevelCompleteCredentials
  void DoubleTheBowProgress() {}
  void UnlockBowSkin() {}
};

}  // namespace wb
