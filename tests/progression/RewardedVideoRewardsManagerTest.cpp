#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/Log.h"
#include "progression/RewardedVideoRewardsManager.h"
#include "progression/UpgradesManager.h"

using namespace wb;
using RewardType = RewardedVideoRewardsManager::RewardType;

namespace {
struct RewardsTest : ::testing::Test {
  Runtime rt;
  GameObject* go = GameObject::Create("Rewards");
  RewardedVideoRewardsManager& rewards = go->AddComponent<RewardedVideoRewardsManager>();
  UpgradesManager& upgrades = go->AddComponent<UpgradesManager>();
};
}  // namespace

TEST_F(RewardsTest, TwoCallbacksBeforeTheNextFrameGrantOnce) {
  rewards.SetRewardTypeToGateUpgrade();
  std::thread helper([&] {
    rewards.GiveRewardVideoReward();
    rewards.GiveRewardVideoReward();
  });
  helper.join();
  EXPECT_EQ(upgrades.showrewardedvideoupgradeindex, 99) << "nothing is granted inside the callback";
  rt.Frame();
  EXPECT_EQ(upgrades.showrewardedvideoupgradeindex, -1);
  upgrades.showrewardedvideoupgradeindex = 4;
  rt.Frames(3);
  EXPECT_EQ(upgrades.showrewardedvideoupgradeindex, 4) << "granted once";
  EXPECT_EQ(rewards.rewardtype, RewardType::GateUpgrade) << "the type stays set after the reward";
}

TEST_F(RewardsTest, TheRewardThatArrivesIsTheOneLastChosen) {
  rewards.SetRewardTypeToArrowForceUpgrade();
  rewards.SetRewardTypeToUnlockChestUpgrade();  // a second offer before the first reward
  rewards.GiveRewardVideoReward();
  rt.Frame();
  EXPECT_EQ(upgrades.showrewardedvideoupgradeindex, 99) << "the chest, not the force upgrade, was granted";
}

TEST_F(RewardsTest, EachSetterChoosesItsKind) {
  using M = RewardedVideoRewardsManager;
  const std::pair<void (M::*)(), int> setters[] = {
      {&M::SetRewardTypeToDoubleCoin, 0},
      {&M::SetRewardTypeToSkipLevel, 1},
      {&M::SetRewardTypeToArrowUpgrade, 2},
      {&M::SetRewardTypeToArrowForceUpgrade, 3},
      {&M::SetRewardTypeToArrowDamageUpgrade, 4},
      {&M::SetRewardTypeToGateUpgrade, 5},
      {&M::SetRewardTypeToBowShootSpeedUpgrade, 6},
      {&M::SetRewardTypeToBowProgressionIncreaseUpgrade, 7},
      {&M::SetRewardTypeToBowSkinUnlockUpgrade, 8},
      {&M::SetRewardTypeToBowSkinSelectionCoinsRewardUpgrade, 9},
      {&M::SetRewardTypeToUnlockBowOnBowSkinSelectionUpgrade, 10},
      {&M::SetRewardTypeToUnlockBonusLevel, 11},
      {&M::SetRewardTypeToUnlockChestUpgrade, 12},
  };
  for (auto [set, value] : setters) {
    (rewards.*set)();
    EXPECT_EQ(int(rewards.rewardtype), value);
  }
}
