// The upgrade bar in the built gameplay scene: prices, caps, slots, the arrow kinds, the free
// video offer and the pointing hand.

#include <gtest/gtest.h>

#include "battlefield/TreasureInfo.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "interface/SoundManager.h"
#include "platform/Audio.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"
#include "progression/ChestUpgradeManager.h"
#include "progression/EconomyScene.h"

using namespace wb;

namespace {
using UpgradesTest = EconomyScene;
// Reads the volley size from the live player, so a gameplay scene must be loaded first. The player
// is looked up on each call because a load builds a new one.
int Arrows() { return PlayerManager::instance->currentplayer->ArrowRange; }
}  // namespace

TEST_F(UpgradesTest, AFreshInstallShootsThreeArrowsUnderTheNewFirstLevelAndOneOtherwise) {
  for (auto [remote, arrows] : {std::pair{1, 3}, std::pair{0, 1}}) {
    // The fixture's constructor has already used up the first start, so the store is emptied to
    // make the next load a first start again. The remote value has to be in place before that
    // load.
    store.DeleteAll();
    PublishingService::Get().SetRemoteValue("NewWayOfFirstLevel", remote);
    rt.LoadSceneImmediately("GamePlay");
    rt.Frames(2);
    EXPECT_EQ(Arrows(), arrows) << "NewWayOfFirstLevel " << remote;
  }
}

TEST_F(UpgradesTest, TheArrowTrackStepsThroughItsTableAndTheArrowKinds) {
  // The 28 purchases cost 16957 coins in all, so the balance never runs short.
  Load(3, 100000);
  // purchase n: its price, then the volley and the kind it leaves.
  const struct {
    // Purchases left out of the table are still made, but not checked. From the second on, the
    // price is 4 + 48 x (n - 2), so purchase 13 costs 4 + 528 = 532. The volley drops when a new
    // kind arrives: purchase 4 leaves 60 arrows of kind 0, purchase 5 leaves 20 of kind 1.
    int n, price, arrows, kind;
  } steps[] = {{1, 1, 10, 0},   {2, 4, 20, 0},   {3, 52, 40, 0},  {4, 100, 60, 0}, {5, 148, 20, 1},
               {8, 292, 35, 1}, {9, 340, 2, 2},  {13, 532, 25, 3}, {17, 724, 20, 4}, {21, 916, 23, 5},
               {25, 1108, 25, 6}, {28, 1252, 40, 6}};
  int n = 0;
  for (const auto& s : steps) {
    // Stops one short of the listed purchase, so the price on the button is the one about to be
    // paid. After step 5 the loop makes purchases 6 and 7, and purchase 8 is then checked.
    while (n + 1 < s.n) {
      Press(1);
      ++n;
    }
    const int before = Coins();
    EXPECT_EQ(TextOf(Track(1).UpgradePriceText), std::to_string(s.price)) << "before purchase " << s.n;
    Press(1);
    ++n;
    EXPECT_EQ(before - Coins(), s.price) << "purchase " << s.n;
    EXPECT_EQ(Arrows(), s.arrows) << "purchase " << s.n;
    EXPECT_EQ(Keys().GetArrowSkin(), s.kind) << "purchase " << s.n;
    EXPECT_EQ(TextOf(Track(1).UpgradeText), "LVL " + std::to_string(s.n));
    // These two purchases bring in kinds 1 and 2. The dialogue is closed again so that the next
    // one is seen to open by itself.
    if (s.n == 5 || s.n == 9) {
      EXPECT_TRUE(Shown(Ui().UpgradeDialogueInformationDialogue)) << "a new kind is announced";
      EXPECT_FLOAT_EQ(Ui().UpgradeDialogueInformationUpgradeItemImage->transform().localScale().x, 2);
      Ui().CloseUpgradeDialogueInformationDialogue();
    }
  }
  EXPECT_EQ(TextOf(Track(1).UpgradePriceText), "Max");
  EXPECT_FALSE(Track(1).UpgradeButton->interactable);
  const int before = Coins();
  // The handler is called directly because the button no longer reacts, so the cap has to hold
  // inside the purchase itself.
  Um().BuyArrowUpgradeBtn();
  EXPECT_EQ(Coins(), before) << "a capped track takes no coins";
}

TEST_F(UpgradesTest, PricesCapsAndSlotsOfTheOtherTracks) {
  Load(4, 100000);
  struct Track_ {
    int track;
    std::vector<int> prices;
  };
  // Compares the drop in the balance with the expected price, so a refused purchase shows up as a
  // drop of 0.
  auto buy = [&](int track, const std::vector<int>& prices) {
    for (size_t i = 0; i < prices.size(); ++i) {
      const int before = Coins();
      Press(track);
      EXPECT_EQ(before - Coins(), prices[i]) << "track " << track << " purchase " << i + 1;
    }
  };
  // The order of the tracks matters, since a capped track makes room for a locked one: the force
  // lets in the gate, the damage lets in the shoot speed, and the gate lets in the chest.
  buy(2, {4, 26, 48, 70, 92});
  EXPECT_FALSE(TrackButton(2).activeSelf()) << "a capped force track leaves the bar";
  // A positive index is the track's slot in the bar, counted from 1, while -2 is what the capped
  // force track is left with.
  EXPECT_EQ(Keys().GetUnlockUpgradeIndex(2), -2);
  EXPECT_EQ(Keys().GetUnlockUpgradeIndex(4), 2) << "the gate takes the force's slot";
  EXPECT_TRUE(Shown(&TrackButton(4)));
  // Sibling indexes count from 0, so slot 2 is index 1.
  EXPECT_EQ(TrackButton(4).transform().GetSiblingIndex(), 1);
  EXPECT_EQ(Keys().GetForceUpgrades(), 11);
  EXPECT_EQ(PlayerManager::instance->currentplayer->ArrowForce, 11);

  buy(3, {4, 34, 64, 94, 124});
  EXPECT_FALSE(TrackButton(3).activeSelf());
  EXPECT_EQ(Keys().GetUnlockUpgradeIndex(5), 3) << "shoot speed takes the damage's slot";

  buy(4, {154, 184, 214, 244, 274, 304, 334, 364, 394, 424});
  EXPECT_FALSE(TrackButton(4).activeSelf());
  EXPECT_EQ(Keys().GetUnlockUpgradeIndex(6), 2) << "the chest takes the gate's slot";
  EXPECT_FLOAT_EQ(Keys().GetGateHealth(), 30);
  EXPECT_EQ(LevelInfo::DoorHealthBarShape(Keys().GetGateUpgradesCount()).y, 1.5f);

  buy(5, {154, 184, 214, 244, 274, 304, 334, 364, 394, 424});
  buy(6, {424, 454, 484, 514, 544});
  for (int track : {5, 6}) {
    EXPECT_TRUE(Shown(&TrackButton(track))) << "reload and chest stay in the bar at their cap";
    EXPECT_EQ(TextOf(Track(track).UpgradePriceText), "Max");
    EXPECT_FALSE(Track(track).UpgradeButton->interactable);
    // A negative index does not by itself mean a hidden button: these two tracks have one at their
    // cap and are still shown.
    EXPECT_LT(Keys().GetUnlockUpgradeIndex(track), 0);
  }
  EXPECT_NEAR(Keys().GetBowShootSpeed(), 0.95f, 1e-5);
  EXPECT_NEAR(ChestUpgradeManager::ChestFactor(), 2, 1e-5);
  // A quarter of 24 is 6, and factor 2 doubles it to 12.
  EXPECT_EQ(TreasureInfo::TreasureCoinsFor(24, ChestUpgradeManager::ChestFactor()), 12) << "level 5's chest at factor 2";

  // The next load puts every button back where the purchases left it.
  rt.LoadSceneImmediately("GamePlay");
  rt.Frame();
  EXPECT_FALSE(TrackButton(2).activeSelf());
  EXPECT_FALSE(TrackButton(4).activeSelf());
  EXPECT_TRUE(Shown(&TrackButton(5)));
  EXPECT_TRUE(Shown(&TrackButton(6)));
  EXPECT_EQ(TextOf(Track(6).UpgradePriceText), "Max");
}

TEST_F(UpgradesTest, PaymentNeverTakesTheBalanceBelowZeroAndAShortBalanceBuysNothing) {
  Load(3, 30);
  // The price is above the balance on purpose. Paying 48 from 30 would leave -18, and the balance
  // has to stop at 0.
  store.SetInt("ForceUpgradePrice", 48);
  Um().BuyArrowForce(true);
  EXPECT_EQ(Coins(), 0);
  store.SetInt("Coins", 20);
  const int count = Keys().GetArrowsForceUpgradesCount();
  // No track has the number 99, so the button cannot take this as a video offer and has to go by
  // the balance, which is too short.
  Um().showrewardedvideoupgradeindex = 99;
  Um().BuyArrowForceUpgradeBtn();
  EXPECT_EQ(Keys().GetArrowsForceUpgradesCount(), count);
  EXPECT_EQ(Coins(), 20);
}

TEST_F(UpgradesTest, TheChestTrackPaysAndScalesTheChest) {
  // 424 is exactly the first chest price, so the purchase below must leave 0 coins.
  Load(5, 424);
  // The chest button gets its place when the scene loads, so the stored slot takes effect only
  // with another load.
  store.SetInt("UpgradeLockButton6", 3);
  rt.LoadSceneImmediately("GamePlay");
  rt.Frame();
  ASSERT_TRUE(Shown(&TrackButton(6)));
  // With no chest upgrade the factor is 1 and the chest pays 24 x 0.25 = 6.
  EXPECT_EQ(TreasureInfo::TreasureCoinsFor(24, ChestUpgradeManager::ChestFactor()), 6);
  Press(6);
  EXPECT_EQ(Coins(), 0);
  // Each purchase adds 0.2 to the factor, which makes 2 after the five purchases up to the cap.
  EXPECT_NEAR(ChestUpgradeManager::ChestFactor(), 1.2f, 1e-5);
  EXPECT_EQ(Keys().GetChestUpgradeCount(), 1);
  EXPECT_EQ(Keys().GetChestUpgradePrice(), 454);
  EXPECT_EQ(TreasureInfo::TreasureCoinsFor(24, ChestUpgradeManager::ChestFactor()), 8) << "ceil(24 x 0.25 x 1.2)";
  ChestUpgradeManager::instance->BuyChestUpgradeThroughRewardedVideo();
  EXPECT_EQ(Coins(), 0) << "a rewarded delivery takes no coins";
  EXPECT_EQ(Keys().GetChestUpgradeCount(), 2);
}

TEST_F(UpgradesTest, OneUnaffordableTrackIsOfferedForAVideoAndOnlyAWatchedVideoDeliversIt) {
  Load(5, 0);
  // The scene picks the track itself, so the test reads the choice and derives the count and the
  // placement from it, whichever of the three it is.
  const int offered = Um().showrewardedvideoupgradeindex;
  ASSERT_GE(offered, 1);
  ASSERT_LE(offered, 3) << "only tracks in the bar are offered";
  int shownOffers = 0;
  for (int track = 1; track <= 6; ++track) shownOffers += Shown(Track(track).UpgradeRewardedPortionParent);
  EXPECT_EQ(shownOffers, 1);
  EXPECT_TRUE(Shown(Track(offered).UpgradeRewardedPortionParent));
  EXPECT_FALSE(Shown(Track(offered).UpgradeCoinPortionParent));

  auto count = [&] {
    return offered == 1 ? Keys().GetArrowsUpgradesCount()
                        : offered == 2 ? Keys().GetArrowsForceUpgradesCount() : Keys().GetArrowsDemageUpgradesCount();
  };
  const int before = count();
  Press(offered);
  ASSERT_TRUE(AdMediation::Get().panel().showing);
  const char* placements[] = {"", "Upgrade_Normal_Arrows", "Upgrade_Bow_Range", "Upgrade_Damage"};
  EXPECT_EQ(AdMediation::Get().panel().placement, placements[offered]);
  // The video is closed without being watched to the end. That uses up the offer, which stays at
  // -2, but must not raise the count.
  AdMediation::Get().CloseVideo();
  rt.Frames(5);
  EXPECT_EQ(count(), before) << "a closed video delivers nothing";
  EXPECT_EQ(Um().showrewardedvideoupgradeindex, -2);

  Um().showrewardedvideoupgradeindex = offered;  // offered again, as at the next load
  Press(offered);
  AdMediation::Get().WatchToEnd();
  rt.Frames(3);
  const int after = std::max(before, 0) + 1;  // the arrow track counts from -1 before its first purchase
  EXPECT_EQ(count(), after);
  EXPECT_EQ(Coins(), 0) << "delivered for no coins";
  EXPECT_EQ(Um().showrewardedvideoupgradeindex, -1);
  rt.Frames(3);
  EXPECT_EQ(count(), after) << "delivered once";

  // With no video to show, the press must leave the offer as it was instead of moving it to -2, so
  // the track can still be tried again.
  AdMediation::Get().SetAdsAvailable(false);
  Um().showrewardedvideoupgradeindex = offered;
  Press(offered);
  EXPECT_EQ(Notice::Get().current().value_or(""), "Video not available");
  EXPECT_EQ(Um().showrewardedvideoupgradeindex, offered);
}

TEST_F(UpgradesTest, TheHandPointsAtAnAffordableUpgradeOnlyAfterALoss) {
  store.SetInt("GameOverConsecutiveCount", 0);
  Load(4, 1000);
  ASSERT_TRUE(Um().HandTutorial);
  EXPECT_FALSE(Um().HandTutorial->activeSelf());
  // The hand is decided while the scene loads, so the changed loss count needs a new load to have
  // an effect.
  store.SetInt("GameOverConsecutiveCount", 1);
  rt.LoadSceneImmediately("GamePlay");
  rt.Frames(3);
  // The load has built a new UpgradesManager, so its hand is checked again before use.
  ASSERT_TRUE(Um().HandTutorial);
  EXPECT_TRUE(Um().HandTutorial->activeSelf());
  EXPECT_EQ(Um().HandTutorial->transform().parent(), &Ui().UpgradeParent->transform());
  Press(2);
  EXPECT_FALSE(Um().HandTutorial->activeSelf()) << "a purchase hides it";
}

TEST_F(UpgradesTest, TheLevelTwoTutorialLeadsToAWorkingArrowPurchase) {
  // The first arrow purchase costs 1, so 19 of the 20 coins must remain, and the volley goes to 10
  // as in the arrow table.
  Load(2, 20);
  ASSERT_TRUE(Shown(Ui().ArrowUpgradeTutorial));
  Press(1);
  EXPECT_EQ(Keys().GetArrowsUpgradesCount(), 1);
  EXPECT_EQ(Coins(), 19);
  EXPECT_EQ(Arrows(), 10);
  EXPECT_FALSE(Shown(Ui().ArrowUpgradeTutorial));
  EXPECT_EQ(Keys().GetArrowUpgradeTutorial(), 1);
  ASSERT_TRUE(Um().AS);
  EXPECT_EQ(Um().AS->clip, SoundManager::instance->AchievementSound) << "the purchase sound";
  for (int track = 1; track <= 3; ++track) {
    EXPECT_TRUE(Shown(&TrackButton(track))) << "the tutorial's buttons go back to the bar";
    // Being shown is not enough, because a button still under the tutorial's parent would pass
    // that check too.
    EXPECT_EQ(TrackButton(track).transform().parent(), &Ui().UpgradeButtonDirectParent->transform());
  }
}

TEST_F(UpgradesTest, WithEveryLockedTrackTakenACappedForceTrackOnlyLeavesTheBar) {
  // Tracks 4 to 6 each get a slot of their own before the load, so no locked track is left to move
  // into the force's place.
  for (int track = 4; track <= 6; ++track) store.SetInt("UpgradeLockButton" + std::to_string(track), track);
  // A count of 4 and a price of 92 are the state just before the fifth and last force purchase, so
  // a single press reaches the cap.
  store.SetInt("ForceUpgradeCount", 4);
  store.SetInt("ForceUpgradePrice", 92);
  Load(6, 100);
  EXPECT_EQ(Track(4).ButtonImage->sprite.name, "upgrade_disabled") << "100 coins do not cover the gate's 154";
  Press(2);
  EXPECT_FALSE(TrackButton(2).activeSelf());
  EXPECT_EQ(Keys().GetUnlockUpgradeIndex(2), -2);
  for (int track = 4; track <= 6; ++track) {
    EXPECT_EQ(Keys().GetUnlockUpgradeIndex(track), track) << "no slot changes hands";
    EXPECT_TRUE(Shown(&TrackButton(track)));
  }
}
