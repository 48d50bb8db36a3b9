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

  // ---- bonuses by bow number ----
  static bool DoesBowHaveRange(int bow) { return bow == 2 || bow == 4 || bow == 6; }
  static int GetBowRangeValue(int bow) { return bow == 6 ? 2 : 1; }           // extra arrows per volley
  static bool DoesBowDemage(int bow) { return bow >= 3 && bow <= 6; }
  static int GetBowDamageValue(int bow) { return bow == 5 ? 2 : bow == 1 ? 0 : 1; }  // extra damage per hit
  void RewardOfExtraCoins() {}
  void BuyAndSelectBow(int) {}
};

}  // namespace wb
