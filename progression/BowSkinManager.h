#pragma once
// BowSkinManager: the bows on the archer and the skin screen. For now only what the video
// rewards reach; the bows, their bonuses and the shop arrive with the bow skins.

#include "platform/Scene.h"

namespace wb {

class BowSkinManager : public Component {
  WB_COMPONENT(BowSkinManager)
 public:
  static inline Ref<BowSkinManager> instance;

  int CurrentBowReadytoUnlock = 0;  // the bow whose skin-screen video is running
  int CurrentBowSelected = 1;       // the bow in use

  void Awake() override { instance = this; }
  void RewardOfExtraCoins() {}
  void BuyAndSelectBow(int) {}
};

}  // namespace wb
