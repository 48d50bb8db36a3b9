/*
 * Checks the player's bow in a PlayerScene: the volley size, the first frame's upgrades, the arrow
 * shown in the hand and the bend of the bow. The volley tests write the stored keys first and then
 * let the bow read them, either by a direct refresh or through the first rt.Frame(). A value set
 * before that frame therefore has to survive the bow's own refresh.
 */
#include <gtest/gtest.h>

#include "PlayerScene.h"
#include "player/BlendShapeController.h"
#include "progression/BowSkinManager.h"

using namespace wb;
using namespace wb::test;

namespace {
struct BowTest : PlayerScene {};
}  // namespace

TEST_F(BowTest, TheVolleySizeIsTheStoredCountPlusTheSelectedBowsBonus) {
  BowSkinManager& bows = GameObject::Create("BowSkinManager")->AddComponent<BowSkinManager>();
  keys->SetArrowSkin(0);
  keys->SetArrowsUpgrades(0, 1);
  // The stored count stays at 1, so whatever exceeds 1 is the bow's bonus: bow 6 gives 1 + 2 = 3,
  // bows 2 and 4 give 1 + 1 = 2.
  for (auto [bow, arrows] : {std::pair{1, 1}, {2, 2}, {3, 1}, {4, 2}, {5, 1}, {6, 3}, {7, 1}}) {
    bows.CurrentBowSelected = bow;
    this->bow().RefreshArrowCount();
    EXPECT_EQ(this->bow().ArrowRange, arrows) << "bow " << bow;
  }
  keys->SetArrowSkin(3);  // the count of the current kind
  keys->SetArrowsUpgrades(3, 25);
  bows.CurrentBowSelected = 1;
  bow().RefreshArrowCount();
  EXPECT_EQ(bow().ArrowRange, 25);
}

TEST_F(BowTest, TheFirstFrameTakesTheUpgrades) {
  keys->SetArrowsUpgrades(0, 20);
  rt.Frame();
  EXPECT_EQ(bow().ArrowForce, 6);  // fresh install
  EXPECT_EQ(bow().ArrowRange, 20);
}

TEST_F(BowTest, ABonusLevelBowSetBeforeTheFirstFrameSurvivesTheBowsOwnRefresh) {
  keys->SetArrowsUpgrades(0, 20);
  parts.manager->PlayerSettingForBonusLevel();
  rt.Frame();
  EXPECT_EQ(bow().ArrowRange, 1);
  EXPECT_EQ(bow().ArrowForce, 11);
}

TEST_F(BowTest, OnlyTheCurrentKindsFakeArrowShowsInTheHand) {
  keys->SetArrowSkin(4);
  rt.Frame();
  ASSERT_EQ(bow().FakeArrows.size(), 7u);
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(bow().FakeArrows[i]->gameObject().activeSelf(), i == 4) << i;
  keys->SetArrowSkin(9);  // past the array: logged and stored as the last kind, which shows
  watch.Expect("\"ArrowSkin\" = 9 is out of range");
  bow().UpgradeMyFakeArrow();
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(bow().FakeArrows[i]->gameObject().activeSelf(), i == 6) << i;
}

TEST_F(BowTest, TheBowBendRestartsFromZeroAndRelaxesInATenthOfASecond) {
  BlendShapeController& bend = *bow().BSC;
  Run(0.5f);
  EXPECT_FLOAT_EQ(bend.BlendFactor, 100);  // the player's bow starts drawn
  bend.StopBowAnimation();
  Run(0.05f);
  bend.BendBowAnimation();  // pauses the relaxing tween, starts again from 0
  rt.Frame();
  EXPECT_LT(bend.BlendFactor, 10);
  Run(0.15f);
  EXPECT_NEAR(bend.BlendFactor, 50, 8);
  // From a bend of 40 the relax takes the full 0.1 s, not less.
  bend.BlendFactor = 40;
  // Half of the 0.1 s leaves half of 40, which is 20. A relax at a fixed speed of 100 per 0.1 s
  // would already have reached 0 after 0.04 s.
  bend.StopBowAnimation();
  Run(0.05f);
  EXPECT_NEAR(bend.BlendFactor, 20, 4);
  Run(0.06f);
  EXPECT_FLOAT_EQ(bend.BlendFactor, 0);
  rt.Frame();
  EXPECT_FLOAT_EQ(bow().BSC->skinnedMeshRenderer->GetBlendShapeWeight(0), 0);
}
