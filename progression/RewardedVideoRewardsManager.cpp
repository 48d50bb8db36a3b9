/*
 * Passes a finished rewarded video to the manager that owns its reward. Whoever starts a video
 * stores the reward type first; Update then waits for the flag and RewardOfVideoReward dispatches
 * on that type.
 */
#include "progression/RewardedVideoRewardsManager.h"

#include "core/BonusLevelManager.h"
#include "core/GameManager.h"
#include "core/Guarded.h"
#include "progression/BowSkinManager.h"
#include "progression/BowUnlockProgressionManager.h"
#include "progression/ChestUpgradeManager.h"
#include "progression/UpgradesManager.h"

namespace wb {

void RewardedVideoRewardsManager::Update() {
  // The exchange reads and clears the flag in one atomic step, so a callback arriving from another
  // thread cannot be lost between the two. Clearing comes before granting, so one raised flag
  // leads to one grant.
  if (givereward.exchange(false)) RewardOfVideoReward();
}

void RewardedVideoRewardsManager::RewardOfVideoReward() {
  // A grant whose manager is not in this scene does nothing.
  Guarded("granting a rewarded video", [this] {
    GameManager* gm = GameManager::instance;
    UpgradesManager* um = UpgradesManager::instance;
    BowUnlockProgressionManager* bow = BowUnlockProgressionManager::instance;
    BowSkinManager* skins = BowSkinManager::instance;
    // The type is read now, not when the video began, so it must not change between the two. A
    // value without a case grants nothing.
    switch (rewardtype) {
      case RewardType::DoubleCoin: if (gm) gm->DoubleCoinsRewardComplete(); break;
      case RewardType::SkipLevel: if (gm) gm->SkipLevelRewardComplete(); break;
      case RewardType::ArrowUpgrade: if (um) um->BuyArrowUpgradeThroughRewardedVideo(); break;
      case RewardType::ArrowForceUpgrade: if (um) um->BuyArrowForceUpgradeThroughRewardedVideo(); break;
      case RewardType::ArrowDamageUpgrade: if (um) um->BuyArrowDemageUpgradeThroughRewardedVideo(); break;
      case RewardType::GateUpgrade: if (um) um->BuyGateUpgradeThroughRewardedVideo(); break;
      case RewardType::BowShootSpeed: if (um) um->BowShootSpeedUpgradeThroughRewardedVideo(); break;
      case RewardType::BowProgressionIncrease: if (bow) bow->DoubleTheBowProgress(); break;
      case RewardType::BowSkinUnlock: if (bow) bow->UnlockBowSkin(); break;
      case RewardType::BowSkinSelectionCoinsReward: if (skins) skins->RewardOfExtraCoins(); break;
      case RewardType::UnlockBowOnBowSkinSelection:
        // The skin screen's bow number is read at grant time too, so it has to stay put while the
        // video runs.
        if (skins) skins->BuyAndSelectBow(skins->CurrentBowReadytoUnlock);
        break;
      case RewardType::BonusLevel:
        if (BonusLevelManager* b = BonusLevelManager::instance) b->PlayBonusLevel();
        break;
      case RewardType::ChestUpgrade:
        if (ChestUpgradeManager* c = ChestUpgradeManager::instance) c->BuyChestUpgradeThroughRewardedVideo();
        break;
    }
  });
}

}  // namespace wb
