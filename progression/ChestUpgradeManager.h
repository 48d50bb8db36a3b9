#pragma once
// ChestUpgradeManager: the chest track of the upgrade bar (track 6, the bar's sixth button). Each
// upgrade raises the stored chest coin factor by 0.2, from 1 to 2 after five. It follows the
// upgrade bar's shared rules (slots, refresh, availability marks, the free video offer) through
// UpgradesManager; at its cap its button stays in the bar showing "Max".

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

  // The stored chest coin factor ("ChestUpgrade", 1 on a fresh install); a chest's pay scales by
  // it (TreasureInfo::TreasureCoinsFor).
  static float ChestFactor();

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
