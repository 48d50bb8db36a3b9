// Grants of the video rewards that reach other parts of the game from the built scene.

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "progression/EconomyScene.h"
#include "progression/RewardedVideoRewardsManager.h"

using namespace wb;

namespace {
using RewardGrantsTest = EconomyScene;
}  // namespace

TEST_F(RewardGrantsTest, ABonusLevelVideoMarksTheNextLoadAsABonusLevelOnce) {
  Load(6, 0);
  RewardedVideoRewardsManager& rewards = *RewardedVideoRewardsManager::instance;
  GameManager* before = GameManager::instance;
  rewards.SetRewardTypeToUnlockBonusLevel();
  rewards.GiveRewardVideoReward();
  rewards.GiveRewardVideoReward();
  rt.Frame();
  EXPECT_EQ(store.GetInt("IsBonusLevel", 0), 1);
  for (int i = 0; i < 300 && GameManager::instance.get() == before; ++i) rt.Frame();
  ASSERT_NE(GameManager::instance.get(), before) << "the bonus level is loaded";
  EXPECT_EQ(store.GetInt("Level", 0), 6) << "a bonus level does not advance the level";
  GameManager* bonus = GameManager::instance;
  rt.Frames(60);
  EXPECT_EQ(GameManager::instance.get(), bonus) << "loaded once";
}
