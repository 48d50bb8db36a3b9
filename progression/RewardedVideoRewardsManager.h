#pragma once
// RewardedVideoRewardsManager: remembers which reward the video being shown is for, and grants it
// on the main loop. The ad service's "rewarded" callback (possibly on another thread) only raises
// `givereward`; the next Update clears it and grants once, however many callbacks came in between.

#include <atomic>

#include "platform/Scene.h"

namespace wb {

class RewardedVideoRewardsManager : public Component {
  WB_COMPONENT(RewardedVideoRewardsManager)
 public:
  enum class RewardType : int {
    DoubleCoin = 0,
    SkipLevel = 1,
    ArrowUpgrade = 2,
    ArrowForceUpgrade = 3,
    ArrowDamageUpgrade = 4,
    GateUpgrade = 5,
    BowShootSpeed = 6,
    BowProgressionIncrease = 7,
    BowSkinUnlock = 8,
    BowSkinSelectionCoinsReward = 9,
    UnlockBowOnBowSkinSelection = 10,
    BonusLevel = 11,
    ChestUpgrade = 12,
  };

  static inline Ref<RewardedVideoRewardsManager> instance;

  std::atomic<bool> givereward{false};  // a finished video waits to be rewarded
  RewardType rewardtype = RewardType::DoubleCoin;

  RewardedVideoRewardsManager() = default;
  RewardedVideoRewardsManager(const RewardedVideoRewardsManager& o)
      : Component(o), givereward(o.givereward.load()), rewardtype(o.rewardtype) {}

  void Awake() override { instance = this; }
  void Update() override;

  void SetRewardTypeToDoubleCoin() { rewardtype = RewardType::DoubleCoin; }
  void SetRewardTypeToSkipLevel() { rewardtype = RewardType::SkipLevel; }
  void SetRewardTypeToArrowUpgrade() { rewardtype = RewardType::ArrowUpgrade; }
  void SetRewardTypeToArrowForceUpgrade() { rewardtype = RewardType::ArrowForceUpgrade; }
  void SetRewardTypeToArrowDamageUpgrade() { rewardtype = RewardType::ArrowDamageUpgrade; }
  void SetRewardTypeToGateUpgrade() { rewardtype = RewardType::GateUpgrade; }
  void SetRewardTypeToBowShootSpeedUpgrade() { rewardtype = RewardType::BowShootSpeed; }
  void SetRewardTypeToBowProgressionIncreaseUpgrade() { rewardtype = RewardType::BowProgressionIncrease; }
  void SetRewardTypeToBowSkinUnlockUpgrade() { rewardtype = RewardType::BowSkinUnlock; }
  void SetRewardTypeToBowSkinSelectionCoinsRewardUpgrade() { rewardtype = RewardType::BowSkinSelectionCoinsReward; }
  void SetRewardTypeToUnlockBowOnBowSkinSelectionUpgrade() { rewardtype = RewardType::UnlockBowOnBowSkinSelection; }
  void SetRewardTypeToUnlockBonusLevel() { rewardtype = RewardType::BonusLevel; }
  void SetRewardTypeToUnlockChestUpgrade() { rewardtype = RewardType::ChestUpgrade; }

  void GiveRewardVideoReward() { givereward.store(true); }  // safe from any thread
  void RewardOfVideoReward();  // grants the reward of `rewardtype` (guarded)
};

}  // namespace wb
