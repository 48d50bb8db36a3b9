// The bows: the progression after a won level, the skin screen, the videos that advance, unlock
// and pay, and the bow on the archer.

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/Animation.h"
#include "player/BlendShapeController.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"
#include "progression/BowSkinBtnInfo.h"
#include "progression/BowSkinManager.h"
#include "progression/BowUnlockProgressionManager.h"
#include "progression/EconomyScene.h"

using namespace wb;

namespace {
// Both managers are looked up through their static instance on each call, so a test that loads
// another scene midway gets the manager current at that moment instead of a stale reference.
struct BowsTest : EconomyScene {
  BowUnlockProgressionManager& Progression() { return *BowUnlockProgressionManager::instance; }
  BowSkinManager& Skins() { return *BowSkinManager::instance; }
  // Bows up to `owned` owned, the next one at `progress` percent.
  void Own(int owned, float progress) {
    // A bow's stored state is 0 while locked, 1 once unlocked but not yet taken, and 2 when owned.
    // Bow 1 is never written here. Own(3, 80) stores 2, 2, 0, 0, 0 for bows 2 to 6, which also
    // wipes an unlock left by an earlier pass of the same test.
    for (int b = 2; b <= 6; ++b) store.SetInt("BowSkin" + std::to_string(b), b <= owned ? 2 : 0);
    // With six owned there is no next bow, so no progress is written for a seventh.
    if (owned < 6) store.SetFloat("BowSkinProgression" + std::to_string(owned + 1), progress);
  }
  std::string Percent() { return TextOf(Ui().BowProgressionBowPercentageText); }
  // The video has to reach its end before it is closed, since closing alone earns nothing. The two
  // frames then let the reward arrive before the caller checks it. A failed assertion here leaves
  // this helper, not the calling test.
  void Watch() {
    ASSERT_TRUE(AdMediation::Get().panel().showing);
    AdMediation::Get().WatchToEnd();
    AdMediation::Get().CloseVideo();
    rt.Frames(2);
  }
  // Bows are numbered from 1 and the button list from 0, so bow 3 is entry 2.
  BowSkinBtnInfo& SkinButton(int bow) { return *Ui().BowSkinSelectionSkinButtons[size_t(bow - 1)]->GetComponent<BowSkinBtnInfo>(); }
};
}  // namespace

// Three bows are owned, so the win counts towards bow 4. 80 becomes 90 and stays locked; 90
// reaches 100 and unlocks; 130 would be 140, but the label and the bar must both stop at 100.
TEST_F(BowsTest, AWonLevelAddsTenPercentAndAFullBarUnlocksTheBow) {
  const struct {
    float before;
    const char* title;
    const char* percent;
    int state;
  } cases[] = {{80, "BOW PROGRESSION", "%90", 0}, {90, "BOW UNLOCKED", "%100", 1}, {130, "BOW UNLOCKED", "%100", 1}};
  for (const auto& c : cases) {
    Own(3, c.before);
    Load(6, 0);
    Progression().OpenBowProgression();
    rt.Frames(70);  // the bar fills over a second
    EXPECT_TRUE(Shown(Ui().BowProgressionDialogue));
    EXPECT_FALSE(Shown(Ui().LevelCompleteInsideParent));
    EXPECT_EQ(TextOf(Ui().BowProgressionBowProgressionText), c.title) << c.before;
    EXPECT_EQ(Percent(), c.percent) << c.before;
    EXPECT_EQ(store.GetInt("BowSkin4", -1), c.state) << c.before;
    EXPECT_NEAR(Ui().BowProgressFillBar->fillAmount(), std::min((c.before + 10) / 100, 1.0f), 1e-3);
    EXPECT_EQ(TextOf(Ui().BowProgressionRewardedVideoButtonDiscription), c.state ? "Get" : "+20%");
    EXPECT_EQ(TextOf(Ui().BowProgressionUnlockStatsRangeText), "+1") << "bow 4 adds an arrow";
    EXPECT_EQ(TextOf(Ui().BowProgressionUnlockStatsDamageText), "+1");
    EXPECT_EQ(Shown(Ui().MainMenuSkinSelectionIndicator), c.state == 1) << "the menu's badge waits for the taking";
  }
}

// Opening the progression is what adds the ten percent, and it can happen twice for one win. The
// second call must leave the stored value at 10, not 20.
TEST_F(BowsTest, AWonLevelCountsOnceThoughTheRateUsPromptAlsoLeadsToTheProgression) {
  Own(1, 0);
  Load(6, 0);
  Progression().OpenBowProgression();
  Progression().OpenBowProgression();  // the rate-us prompt closed
  EXPECT_FLOAT_EQ(store.GetFloat("BowSkinProgression2", 0), 10);
  EXPECT_EQ(Percent(), "%10");
}

// No bow is in state 1 here, so a reward that arrives anyway has nothing to grant. Bow number 0,
// below the first bow, must likewise leave the selection at 2.
TEST_F(BowsTest, AnUnlockRewardWithoutAnUnlockedBowChangesNoSelection) {
  Own(2, 0);
  store.SetInt("CurrentBowSkinSelected", 2);
  Load(6, 0);
  Progression().UnlockBowSkin();
  Skins().BuyAndSelectBow(0);
  EXPECT_EQ(store.GetInt("CurrentBowSkinSelected", 0), 2);
}

TEST_F(BowsTest, WithEveryBowOwnedAWonLevelGoesStraightToTheScoreScreen) {
  Own(6, 0);
  Load(6, 0);
  Progression().OpenBowProgression();
  rt.Frame();
  EXPECT_FALSE(Shown(Ui().BowProgressionDialogue));
  EXPECT_TRUE(Shown(Ui().LevelCompleteDialogue));
}

TEST_F(BowsTest, AProgressVideoAddsTwentyAndClosesOrLeavesTheUnlockedBowToTake) {
  Own(1, 30);
  Load(6, 0);
  Progression().OpenBowProgression();  // 40
  Ui().BowProgressionRewardedVideoButton->GetComponent<Button>()->Press();
  EXPECT_EQ(AdMediation::Get().panel().placement, "Skin_Progression");
  // Closed without being watched to its end: progress stays at 40 and the button must still accept
  // another press.
  AdMediation::Get().CloseVideo();
  rt.Frames(3);
  EXPECT_EQ(Percent(), "%40") << "a closed video gives nothing";
  Ui().BowProgressionRewardedVideoButton->GetComponent<Button>()->Press();
  Watch();
  EXPECT_EQ(Percent(), "%60");
  EXPECT_FALSE(Shown(Ui().BowProgressionRewardedVideoButton));
  rt.Frames(125);
  EXPECT_FALSE(Shown(Ui().BowProgressionDialogue)) << "closed two seconds later";
  EXPECT_TRUE(Shown(Ui().LevelCompleteDialogue));

  // Bow 2 goes back to locked at 80. The win makes 90 and the video's twenty carries it past 100,
  // so this time the dialogue must not close by itself.
  Own(1, 80);
  Load(6, 0);
  Progression().OpenBowProgression();  // 90
  Ui().BowProgressionRewardedVideoButton->GetComponent<Button>()->Press();
  Watch();
  EXPECT_EQ(TextOf(Ui().BowProgressionBowProgressionText), "BOW UNLOCKED");
  // Well beyond the 125 frames after which the first half found the dialogue closed.
  rt.Frames(180);
  EXPECT_TRUE(Shown(Ui().BowProgressionDialogue)) << "left open with the bow to take";
  EXPECT_EQ(TextOf(Ui().BowProgressionRewardedVideoButtonDiscription), "Get");
}

TEST_F(BowsTest, GetSelectsTheUnlockedBowAndTheNextLevelShootsWithItsBonus) {
  Own(3, 90);
  Load(6, 0);
  // Read before bow 4 is taken, as the base for the +1 checked after the next scene load.
  const int before = PlayerManager::instance->currentplayer->ArrowRange;
  Progression().OpenBowProgression();
  Ui().BowProgressionRewardedVideoButton->GetComponent<Button>()->Press();
  // The win has already filled the bar from 90 to 100, so the same button now asks for the unlock
  // video instead of the progress one.
  EXPECT_EQ(AdMediation::Get().panel().placement, "Unlock_Skin");
  Watch();
  EXPECT_EQ(store.GetInt("BowSkin4", 0), 2);
  EXPECT_EQ(store.GetInt("CurrentBowSkinSelected", 0), 4);
  EXPECT_FALSE(Shown(Ui().BowProgressionDialogue));
  EXPECT_TRUE(Shown(Skins().BowsSkin[3])) << "bow 4 is on the archer at once";
  rt.Frames(3);
  EXPECT_EQ(store.GetInt("BowSkin4", 0), 2) << "granted once";

  rt.LoadSceneImmediately("GamePlay");
  rt.Frames(2);
  EXPECT_EQ(Skins().CurrentBowSelected, 4);
  EXPECT_EQ(PlayerManager::instance->currentplayer->ArrowRange, before + 1);
  for (int b = 1; b <= 6; ++b) EXPECT_EQ(Skins().BowsSkin[size_t(b - 1)]->activeSelf(), b == 4) << b;
  // The archer must drive the blend shapes of the bow now shown, not those of a hidden one.
  EXPECT_EQ(PlayerManager::instance->currentplayer->BSC.get(), Skins().BowsSkin[3]->GetComponent<BlendShapeController>());
  // Each bow has a look of its own, on the archer and on the skin screen.
  for (int a = 0; a < 6; ++a)
    for (int b = a + 1; b < 6; ++b) {
      const Color ca = Skins().BowsSkin[size_t(a)]->GetComponent<SkinnedMeshRenderer>()->material.color;
      const Color cb = Skins().BowsSkin[size_t(b)]->GetComponent<SkinnedMeshRenderer>()->material.color;
      // One differing channel is enough; alpha is not compared. Starting b at a + 1 checks each of
      // the 15 pairs once.
      EXPECT_FALSE(ca.r == cb.r && ca.g == cb.g && ca.b == cb.b) << "bows " << a + 1 << " and " << b + 1;
      EXPECT_NE(Skins().BowSkinsInSkinSelectionUIDialogue[size_t(a)]->GetComponent<Image>()->sprite.name,
                Skins().BowSkinsInSkinSelectionUIDialogue[size_t(b)]->GetComponent<Image>()->sprite.name);
    }
}

TEST_F(BowsTest, TheSkinScreenShowsEachBowsStateTakesOwnedBowsAndSellsCoinsForAVideo) {
  Own(2, 0);
  store.SetInt("BowSkin3", 1);  // unlocked, waiting to be taken
  Load(6, 40);
  Ui().MainMenuSkinSelectionButton->GetComponent<Button>()->Press();
  ASSERT_TRUE(Shown(Ui().BowSkinSelectionDialogue));
  EXPECT_FALSE(Shown(Ui().MainMenuDialogue));
  const int status[] = {2, 2, 1, 0, 0, 0};
  for (int b = 1; b <= 6; ++b) {
    BowSkinBtnInfo& button = SkinButton(b);
    EXPECT_EQ(button.ButtonStatus, status[b - 1]) << b;
    EXPECT_EQ(Shown(button.RewardedVideoIcon), status[b - 1] == 1) << b;
    // Compares two truths: the damage reads "?" exactly when the bow is locked, so a locked bow
    // showing its number fails as much as an owned one hiding it.
    EXPECT_EQ(TextOf(button.DamageText) == "?", status[b - 1] == 0) << b;
  }
  EXPECT_EQ(TextOf(SkinButton(2).RangeText), "1");
  // No selection was stored by this test, so bow 1 is the default.
  EXPECT_EQ(SkinButton(1).ButtonImage->sprite.name, "skin_button_selected");

  SkinButton(2).MyButton->Press();
  EXPECT_EQ(store.GetInt("CurrentBowSkinSelected", 0), 2);
  EXPECT_EQ(SkinButton(2).ButtonImage->sprite.name, "skin_button_selected");
  EXPECT_TRUE(Shown(Skins().BowSkinsInSkinSelectionUIDialogue[1]));
  SkinButton(4).MyButton->Press();
  EXPECT_EQ(store.GetInt("CurrentBowSkinSelected", 0), 2) << "a locked bow does nothing";

  // An unlocked bow is taken through a video, and watching it both makes the bow owned and selects
  // it.
  SkinButton(3).MyButton->Press();
  EXPECT_EQ(AdMediation::Get().panel().placement, "Unlock_Skin");
  Watch();
  EXPECT_EQ(store.GetInt("BowSkin3", 0), 2);
  EXPECT_EQ(store.GetInt("CurrentBowSkinSelected", 0), 3);
  // Bow 3 was the one waiting to be taken, so the menu's badge has no reason left to show.
  EXPECT_FALSE(Shown(Ui().MainMenuSkinSelectionIndicator));

  Ui().BowSkinSelectionCoinRewardedVideoBtn->GetComponent<Button>()->Press();
  EXPECT_EQ(AdMediation::Get().panel().placement, "Shop_Money");
  Watch();
  // The 40 given to Load plus 150 for the video.
  EXPECT_EQ(Coins(), 190);
  rt.Frames(3);
  EXPECT_EQ(Coins(), 190) << "paid once";
  AdMediation::Get().SetAdsAvailable(false);
  Ui().BowSkinSelectionCoinRewardedVideoBtn->GetComponent<Button>()->Press();
  // The fallback to an empty text makes a missing notice fail the comparison instead of reading an
  // empty optional.
  EXPECT_EQ(Notice::Get().current().value_or(""), "video not available");

  Ui().BowSkinSelectionDialogue->transform().Find("BowSkinSelectionCloseBtn")->GetComponent<Button>()->Press();
  EXPECT_FALSE(Shown(Ui().BowSkinSelectionDialogue));
  EXPECT_TRUE(Shown(Ui().MainMenuDialogue));
}

// Checks both sides of the boundary: hidden at level 2, shown at level 3.
TEST_F(BowsTest, TheBowsButtonWaitsForLevelThree) {
  Load(2, 0);
  EXPECT_FALSE(Shown(Ui().MainMenuSkinSelectionButton));
  Load(3, 0);
  EXPECT_TRUE(Shown(Ui().MainMenuSkinSelectionButton));
}
