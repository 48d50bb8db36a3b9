#pragma once
// UpgradesManager: the upgrade bar between levels. For now only the free-offer state and the
// deliveries a rewarded video makes; prices, tracks, the bar and the hand arrive with the
// upgrades themselves (each delivery then performs its purchase with `purchase` false).

#include "platform/Scene.h"

namespace wb {

class UpgradesManager : public Component {
  WB_COMPONENT(UpgradesManager)
 public:
  static inline Ref<UpgradesManager> instance;

  // 99 no offer; 1..6 that track is offered for a video; -2 a video started; -1 delivered.
  int showrewardedvideoupgradeindex = 99;

  void Awake() override {
    instance = this;
    showrewardedvideoupgradeindex = 99;
  }

  void BuyArrowUpgradeThroughRewardedVideo() { showrewardedvideoupgradeindex = -1; }
  void BuyArrowForceUpgradeThroughRewardedVideo() { showrewardedvideoupgradeindex = -1; }
  void BuyArrowDemageUpgradeThroughRewardedVideo() { showrewardedvideoupgradeindex = -1; }
  void BuyGateUpgradeThroughRewardedVideo() { showrewardedvideoupgradeindex = -1; }
  void BowShootSpeedUpgradeThroughRewardedVideo() { showrewardedvideoupgradeindex = -1; }
};

}  // namespace wb
