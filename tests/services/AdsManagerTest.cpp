/*
 * Follows a rewarded video from the request through AdsManager and AdMediation to the grant by
 * RewardedVideoRewardsManager, which shows as showrewardedvideoupgradeindex going from 1 to -1.
 * The fixture builds the managers on bare objects, without the gameplay scene. It runs its frames
 * before each test because a video shown earlier would have no listener for its events. The
 * remaining tests cover a video closed early, a lost network and the remote first level value.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/services/ServiceCall.h"
#include "progression/RewardedVideoRewardsManager.h"
#include "progression/UpgradesManager.h"
#include "services/AdsManager.h"

using namespace wb;

namespace {
struct AdsManagerTest : ::testing::Test {
  Runtime rt;
  AdsManager* ads = nullptr;
  RewardedVideoRewardsManager* rewards = nullptr;
  UpgradesManager* upgrades = nullptr;
  GameManager* gm = nullptr;

  AdsManagerTest() {
    ads = &GameObject::Create("Ads")->AddComponent<AdsManager>();
    // The scene managers get an object of their own, since the ads object moves to the persistent
    // scene.
    GameObject* scene = GameObject::Create("Managers");
    rewards = &scene->AddComponent<RewardedVideoRewardsManager>();
    upgrades = &scene->AddComponent<UpgradesManager>();
    gm = &scene->AddComponent<GameManager>();
    rt.Frames(60);  // the publisher becomes ready and the video events are heard
  }
  // A video for an arrow upgrade; the delivery sets the free-offer state to -1.
  void Offer() {
    upgrades->showrewardedvideoupgradeindex = 1;
    // The kind is chosen before the video opens, so it is already set when the reward arrives.
    rewards->SetRewardTypeToArrowUpgrade();
    ads->ShowRewardedVideoWithPlacement("Upgrade_Normal_Arrows");
  }
};
}  // namespace

TEST_F(AdsManagerTest, TheAdsObjectSurvivesLoadsAndTheReadyPublisherTracksTheNetwork) {
  EXPECT_EQ(ads->gameObject().scene(), &rt.persistentScene());
  EXPECT_TRUE(PublishingService::Get().isReady());
  auto calls = ServiceContext::Get().Calls("ads");
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().call, "ShouldTrackNetworkState");
}

TEST_F(AdsManagerTest, AVideoWatchedToTheEndGrantsOnTheNextFrame) {
  Offer();
  EXPECT_TRUE(AdMediation::Get().panel().showing);
  EXPECT_EQ(AdMediation::Get().panel().placement, "Upgrade_Normal_Arrows");
  AdMediation::Get().WatchToEnd();
  rt.Frames(3);
  EXPECT_EQ(upgrades->showrewardedvideoupgradeindex, -1);
}

TEST_F(AdsManagerTest, AVideoClosedEarlyOrFailingGrantsNothing) {
  Offer();
  rt.Frames(30);
  AdMediation::Get().CloseVideo();
  // The long wait gives a late grant time to show; the index has to keep the 1 set by Offer.
  rt.Frames(600);
  EXPECT_EQ(upgrades->showrewardedvideoupgradeindex, 1);
  EXPECT_FALSE(rewards->givereward);
}

TEST_F(AdsManagerTest, WithoutNetworkNoVideoIsOfferedEvenWhenOneIsLoaded) {
  ASSERT_TRUE(AdMediation::Get().adsAvailable());
  // A video stays loaded and only the network goes, so the refusal has to come from the
  // reachability check.
  NetworkReachability::Get().SetReachable(false);
  EXPECT_FALSE(ads->IsRewardedAvailable());
  // Neither call below chooses this kind, so a change made by either of them would be noticed.
  rewards->SetRewardTypeToBowSkinUnlockUpgrade();
  // Remembers how many ads calls exist already, so the loop below looks only at those made after
  // the refusal.
  size_t shown = ServiceContext::Get().Calls("ads").size();
  gm->ShowRewardedVideoGetDoubleCoin();
  gm->ShowRewwardedVideotoSkipLevel();
  rt.Frame();
  EXPECT_EQ(Notice::Get().current().value_or(""), "Video not available");
  EXPECT_EQ(rewards->rewardtype, RewardedVideoRewardsManager::RewardType::BowSkinUnlock) << "the type is not changed";
  for (size_t i = shown; i < ServiceContext::Get().Calls("ads").size(); ++i)
    EXPECT_NE(ServiceContext::Get().Calls("ads")[i].call, "ShowRewardedVideo");
  rt.Frames(150);
  EXPECT_FALSE(Notice::Get().current().has_value()) << "the notice goes after about 2 s";
}

TEST_F(AdsManagerTest, TheRemoteFirstLevelValueDefaultsToOne) {
  EXPECT_EQ(ads->GetRemoteNewFirstLevelValue(), 1.0);
  PublishingService::Get().SetRemoteValue("NewWayOfFirstLevel", 0);
  // A remote 0 has to come through as 0 and not be taken for a missing value, which would give the
  // default 1.
  EXPECT_EQ(ads->GetRemoteNewFirstLevelValue(), 0.0);
}
