#pragma once
// ChestUpgradeManager: the chest track of the upgrade bar. For now only the rewarded delivery
// that the video rewards reach; the track itself arrives with the chest upgrade.

#include "platform/Scene.h"

namespace wb {

class ChestUpgradeManager : public Component {
  WB_COMPONENT(ChestUpgradeManager)
 public:
  static inline Ref<ChestUpgradeManager> instance;

  void Awake() override { instance = this; }
  void BuyChestUpgradeThroughRewardedVideo() {}
};

}  // namespace wb
