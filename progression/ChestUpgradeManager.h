#pragma once
// ChestUpgradeManager: the chest track of the upgrade bar (track 6, the bar's sixth button). Each
// upgrade raises the stored chest coin factor by 0.2, from 1 to 2 after five. It follows the
// upgrade bar's shared rules (slots, refresh, availability marks, the free video offer) through
// UpgradesManager; at its cap its button stays in the bar showing "Max".
//
// ChestCoins is the one place where the factor meets a treasure chest's pay.

#include "platform/Scene.h"

namespace wb {

class UpgradesManager;

class ChestUpgradeManager : public Component {
  WB_COMPONENT(ChestUpgradeManager)
 public:
  static inline Ref<ChestUpgradeManager> instance;
  static constexpr int kTrack = 6;

  Ref<UpgradesManager> UpgradesManager_;

  void Awake() override { instance = this; }
  void Start() override;  // puts the chest button back into its stored slot

  // The stored chest coin factor ("ChestUpgrade", 1 on a fresh install).
  static float ChestFactor();
  // What a treasure chest pays in a level whose reward is `levelReward`: a quarter of the reward
  // scaled by the chest factor, rounded up. The factor grows in float steps of 0.2, so the
  // product is taken to the nearest thousandth before rounding up (2 × 6 is 12, not 13).
  static int ChestCoins(int levelReward);

  static bool ChestUpgradePriceCheck(int coins);  // coins cover "ChestUpgradePrice"
  static bool isChestUpgradeMax();                // "ChestUpgradeCount" above 4

  void BuyChestUpgradeBtn();
  void BuyChestUpgrade(bool purchase);
  void BuyChestUpgradeThroughRewardedVideo();
  void ChestUIUpdate(bool Buy, bool ShowUpgradeMaxReachText);
  void CheckChestUpgradeAvailablity();

 private:
  UpgradesManager* Upgrades() const;
};

}  // namespace wb
