/*
 * Checks that a video reward is only noted when its callback arrives and is granted on the next
 * frame, once, for the kind chosen last. The fixture puts the rewards and upgrades managers on one
 * object without the gameplay scene. A grant is therefore read from showrewardedvideoupgradeindex,
 * which stays at 99 until an upgrade delivery sets it to -1.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/Log.h"
#include "progression/RewardedVideoRewardsManager.h"
#include "progression/UpgradesManager.h"

using namespace wb;
using RewardType = RewardedVideoRewardsManager::RewardType;

namespace {
// Members are built in the order they are declared, so the runtime exists before the object, and
// the object before its two components.
struct RewardsTest : ::testing::Test {
  Runtime rt;
  GameObject* go = GameObject::Create("Rewards");
  RewardedVideoRewardsManager& rewards = go->AddComponent<RewardedVideoRewardsManager>();
  UpgradesManager& upgrades = go->AddComponent<UpgradesManager>();
};
}  // namespace

TEST_F(RewardsTest, TwoCallbacksBeforeTheNextFrameGrantOnce) {
  rewards.SetRewardTypeToGateUpgrade();
  // The callbacks run on another thread, and join makes sure both have finished before the index
  // is read.
  std::thread helper([&] {
    rewards.GiveRewardVideoReward();
    rewards.GiveRewardVideoReward();
  });
  helper.join();
  EXPECT_EQ(upgrades.showrewardedvideoupgradeindex, 99) << "nothing is granted inside the callback";
  rt.Frame();
  EXPECT_EQ(upgrades.showrewardedvideoupgradeindex, -1);
  // A second grant would set the index back to -1, so a fresh value of 4 makes a late one visible.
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
  // A force upgrade delivery would have set the index to -1, so the untouched 99 rules that kind
  // out.
  EXPECT_EQ(upgrades.showrewardedvideoupgradeindex, 99) << "the chest, not the force upgrade, was granted";
}

TEST_F(RewardsTest, EachSetterChoosesItsKind) {
  using M = RewardedVideoRewardsManager;
  // Calls through lambdas: GCC 12 sanitizers misreport calls through member-function pointers.
  const std::pair<void (*)(M&), int> setters[] = {
      {[](M& m) { m.SetRewardTypeToDoubleCoin(); }, 0},
      {[](M& m) { m.SetRewardTypeToSkipLevel(); }, 1},
      {[](M& m) { m.SetRewardTypeToArrowUpgrade(); }, 2},
      {[](M& m) { m.SetRewardTypeToArrowForceUpgrade(); }, 3},
      {[](M& m) { m.SetRewardTypeToArrowDamageUpgrade(); }, 4},
      {[](M& m) { m.SetRewardTypeToGateUpgrade(); }, 5},
      {[](M& m) { m.SetRewardTypeToBowShootSpeedUpgrade(); }, 6},
      {[](M& m) { m.SetRewardTypeToBowProgressionIncreaseUpgrade(); }, 7},
      {[](M& m) { m.SetRewardTypeToBowSkinUnlockUpgrade(); }, 8},
      {[](M& m) { m.SetRewardTypeToBowSkinSelectionCoinsRewardUpgrade(); }, 9},
      {[](M& m) { m.SetRewardTypeToUnlockBowOnBowSkinSelectionUpgrade(); }, 10},
      {[](M& m) { m.SetRewardTypeToUnlockBonusLevel(); }, 11},
      {[](M& m) { m.SetRewardTypeToUnlockChestUpgrade(); }, 12},
  };
  // The kinds are compared as numbers, so a value inserted in the middle of RewardType fails here
  // even if every setter still names the right kind.
  for (const auto& setter : setters) {
    setter.first(rewards);
    EXPECT_EQ(int(rewards.rewardtype), setter.second);
  }
}
