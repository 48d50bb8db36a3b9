#pragma once
// BowUnlockProgressionManager: the bow progression shown after every won level. The lowest
// locked bow gains 10 percent per won level and 20 per rewarded video; at 100 it is unlocked
// ("BOW UNLOCKED") and one more video takes it. The dialogue stands in for the score screen's
// panel and leads on to the score screen when closed.

#include "platform/Scene.h"

namespace wb {

class BowUnlockProgressionManager : public Component {
  WB_COMPONENT(BowUnlockProgressionManager)
 public:
  static inline Ref<BowUnlockProgressionManager> instance;
  static constexpr float kPerWin = 10, kPerVideo = 20;

  bool unlockbow = false;         // the dialogue shows a freshly unlocked bow
  int currentunlockbowindex = 0;  // that bow
  RoutineHandle CloseCor;         // the delayed close after a progress video
  // A won level is counted once: both the level-complete sequence and the closing of the rate-us
  // prompt lead here, and a scene load plays one level.
  bool progressed = false;

  void Awake() override { instance = this; }

  static int SendTheLockBowIndex();  // the lowest locked bow from 2 up; -1 when every bow is unlocked
  void OpenBowProgression();         // after a won level
  void RewardedvideoBowBtn();
  void DoubleTheBowProgress();       // reward of a progress video
  void UnlockBowSkin();              // reward of an unlock video
  void CloseDialogue();

 private:
  void ShowProgress(int bow, float progress);
  void LockedView(int bow, float progress);
  void UnlockedView(int bow);
  void ShowStats(int bow);
  void LiftLevelNumber();
  Routine DelayClose();
};

}  // namespace wb
