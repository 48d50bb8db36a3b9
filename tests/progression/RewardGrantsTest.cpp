// Grants of the video rewards that reach other parts of the game from the built scene.

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "progression/ChestUpgradeManager.h"
#include "progression/EconomyScene.h"
#include "progression/RewardedVideoRewardsManager.h"

using namespace wb;

namespace {
using RewardGrantsTest = EconomyScene;
}  // namespace

// GiveRewardVideoReward comes twice before a frame runs, so both calls must end in a single grant.
TEST_F(RewardGrantsTest, ABonusLevelVideoMarksTheNextLoadAsABonusLevelOnce) {
  Load(6, 0);
  RewardedVideoRewardsManager& rewards = *RewardedVideoRewardsManager::instance;
  GameManager* before = GameManager::instance;
  rewards.SetRewardTypeToUnlockBonusLevel();
  rewards.GiveRewardVideoReward();
  rewards.GiveRewardVideoReward();
  rt.Frame();
  EXPECT_EQ(store.GetInt("IsBonusLevel", 0), 1);
  // The new scene arrives some frames after the grant, so the loop polls for a different
  // GameManager, for at most 300 frames, instead of relying on an exact delay.
  for (int i = 0; i < 300 && GameManager::instance.get() == before; ++i) rt.Frame();
  ASSERT_NE(GameManager::instance.get(), before) << "the bonus level is loaded";
  EXPECT_EQ(store.GetInt("Level", 0), 6) << "a bonus level does not advance the level";
  GameManager* bonus = GameManager::instance;
  // A second load would replace the GameManager again, and these extra frames give it time to
  // show.
  rt.Frames(60);
  EXPECT_EQ(GameManager::instance.get(), bonus) << "loaded once";
}

TEST_F(RewardGrantsTest, EachOfferedTrackShowsItsPlacementAndAWatchedVideoDeliversItOnce) {
  for (int track = 4; track <= 6; ++track) store.SetInt("UpgradeLockButton" + std::to_string(track), track);
  // The arrow track's placement follows the arrow kind: kind 3 gives Upgrade_Thunder_Arrows, while
  // kind 0 gives Upgrade_Normal_Arrows.
  store.SetInt("ArrowSkin", 3);
  Load(3, 0);
  const struct {
    int track;
    const char* placement;
    const char* countKey;
  } cases[] = {{1, "Upgrade_Thunder_Arrows", "ArrowsUpgradeCount"}, {2, "Upgrade_Bow_Range", "ForceUpgradeCount"},
               {3, "Upgrade_Damage", "DemageUpgradeCount"},         {4, "Upgrade_Gate", "GateUpgradeCount"},
               {5, "Upgrade_Bow_Arrow_Shoot_Speed", "BowReloadSpeedUpgradeCount"},
               {6, "Upgrade_Chest", "ChestUpgradeCount"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placement);
    // The offer is put on this track by hand, whatever the load chose, and UpdateUpgradeBtns then
    // redraws the bar from it.
    Um().showrewardedvideoupgradeindex = c.track;
    Um().UpdateUpgradeBtns(false);
    ASSERT_TRUE(Shown(Track(c.track).UpgradeRewardedPortionParent));
    // A stored count may be -1 before the first purchase; clamped to 0, it still has to read 1
    // after the delivery.
    const int before = std::max(store.GetInt(c.countKey, 0), 0);
    Press(c.track);
    ASSERT_TRUE(AdMediation::Get().panel().showing);
    EXPECT_EQ(AdMediation::Get().panel().placement, c.placement);
    // Opening the video moves the offer to -2, and the delivery then moves it to -1.
    EXPECT_EQ(Um().showrewardedvideoupgradeindex, -2);
    AdMediation::Get().WatchToEnd();
    AdMediation::Get().CloseVideo();
    rt.Frames(3);
    EXPECT_EQ(store.GetInt(c.countKey, 0), before + 1);
    EXPECT_EQ(Um().showrewardedvideoupgradeindex, -1);
    EXPECT_EQ(Coins(), 0);
  }
  EXPECT_EQ(UpgradesManager::ArrowUpgradePlacement(0), "Upgrade_Normal_Arrows");
  EXPECT_EQ(UpgradesManager::ArrowUpgradePlacement(6), "Upgrade_Poison_Arrows");
  EXPECT_EQ(UpgradesManager::ArrowUpgradePlacement(9), "Upgrade_Arrows");
}
