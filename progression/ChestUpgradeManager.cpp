/*
 * Keeps the chest track's stored factor, count and price, and leaves the button work to
 * UpgradesManager. A press goes through PressTrack, which either starts the offered video or calls
 * back into BuyChestUpgrade; a watched video reaches the same method without payment. The redraw
 * of the whole bar calls ChestUIUpdate and then the availability check.
 */
#include "progression/ChestUpgradeManager.h"

#include "core/GameKeys.h"
#include "interface/UIManager.h"
#include "platform/Ui.h"
#include "progression/RewardedVideoRewardsManager.h"
#include "progression/UpgradesManager.h"

namespace wb {

namespace {
GameKeys* Keys() { return GameKeys::instance; }
constexpr int kButton = 5;  // the chest's entry in UIManager.upgradesbtns
}  // namespace

// The reference held by the component wins; the shared instance is the fallback.
UpgradesManager* ChestUpgradeManager::Upgrades() const {
  return UpgradesManager_ ? UpgradesManager_.get() : UpgradesManager::instance.get();
}

float ChestUpgradeManager::ChestFactor() { return Keys() ? Keys()->GetChestUpgrade() : 1.0f; }

bool ChestUpgradeManager::ChestUpgradePriceCheck(int coins) { return Keys() && coins >= Keys()->GetChestUpgradePrice(); }
// The fifth purchase brings the count to 5 and closes the track.
bool ChestUpgradeManager::isChestUpgradeMax() { return Keys() && Keys()->GetChestUpgradeCount() > 4; }

void ChestUpgradeManager::Start() {
  UpgradesManager* um = Upgrades();
  UIManager* ui = UIManager::instance;
  if (!um || !ui || !Keys() || size_t(kButton) >= ui->upgradesbtns.size()) return;
  Button* button = ui->upgradesbtns[kButton].UpgradeButton;
  // Passing false only restores a stored slot: a track whose index is still 0 stays locked and its
  // button is left as it was.
  um->UnlockUpgrade(kTrack, button ? &button->gameObject() : nullptr, false, Keys()->GetUnlockUpgradeIndex(kTrack), nullptr);
}

void ChestUpgradeManager::BuyChestUpgradeBtn() {
  UpgradesManager* um = Upgrades();
  if (!um || !Keys()) return;
  um->PressTrack(kTrack, isChestUpgradeMax(), Keys()->GetChestUpgradePrice(), RewardedVideoRewardsManager::RewardType::ChestUpgrade,
                 "Upgrade_Chest", [this] { BuyChestUpgrade(true); });
}

void ChestUpgradeManager::BuyChestUpgrade(bool purchase) {
  GameKeys* keys = Keys();
  if (!keys) return;
  // Payment comes before the price is raised below, so the player pays the price that was shown.
  if (purchase) UpgradesManager::Pay(keys->GetChestUpgradePrice());
  keys->SetChestUpgrade(keys->GetChestUpgrade() + 0.2f);
  keys->SetChestUpgradeCount(keys->GetChestUpgradeCount() + 1);
  keys->SetChestUpgradePrice(keys->GetChestUpgradePrice() + 30);
  if (UpgradesManager* um = Upgrades()) {
    UpgradesManager::Pop(kButton);
    um->UpdateUpgradeBtns(true);
    um->PlayPurchaseSound();
    um->OnOffHandTutorial(false);
  }
}

void ChestUpgradeManager::BuyChestUpgradeThroughRewardedVideo() {
  // Clears the offer first, so that the refresh inside the purchase draws the coin price again.
  if (UpgradesManager* um = Upgrades()) um->showrewardedvideoupgradeindex = -1;
  BuyChestUpgrade(false);
}

void ChestUpgradeManager::ChestUIUpdate(bool Buy, bool) {
  GameKeys* keys = Keys();
  UpgradesManager* um = Upgrades();
  if (!keys || !um) return;
  // The last argument is a slot to hand over, which a track that stays in the bar does not use.
  um->RefreshTrackButton(kTrack, keys->GetChestUpgradePrice(), keys->GetChestUpgradeCount(), isChestUpgradeMax(), Buy,
                         UpgradesManager::AtCap::StaysInBar, 0);
}

void ChestUpgradeManager::CheckChestUpgradeAvailablity() {
  if (UpgradesManager* um = Upgrades())
    um->CheckAvailability(kTrack, isChestUpgradeMax(), ChestUpgradePriceCheck(UpgradesManager::StoredCoins()));
}

}  // namespace wb
