/*
 * Routes a press by ButtonStatus: an owned bow is selected, one needing a video starts the ad, and
 * a locked one does nothing.
 */
#include "progression/BowSkinBtnInfo.h"

#include "core/GameManager.h"
#include "core/Guarded.h"
#include "progression/BowSkinManager.h"
#include "progression/RewardedVideoRewardsManager.h"
#include "services/AdsManager.h"

namespace wb {

void BowSkinBtnInfo::BuyMe() {
  BowSkinManager* skins = BowSkinManager::instance;
  if (!skins) return;
  if (ButtonStatus == 2) {
    skins->BuyAndSelectBow(Index);
  } else if (ButtonStatus == 1) {
    Guarded("bow video", [&] {
      AdsManager* ads = AdsManager::instance;
      RewardedVideoRewardsManager* rewards = RewardedVideoRewardsManager::instance;
      if (ads && rewards && ads->IsRewardedAvailable()) {
        // The bow and the reward type are recorded before the video starts, so they are already in
        // place when its reward is handed out.
        skins->CurrentBowReadytoUnlock = Index;
        rewards->SetRewardTypeToUnlockBowOnBowSkinSelectionUpgrade();
        ads->ShowRewardedVideoWithPlacement(UnlockSkinPlacement);
      } else if (GameManager* gm = GameManager::instance) {
        gm->NotAvailableRewardedVideo();
      }
    });
  }
}

}  // namespace wb
