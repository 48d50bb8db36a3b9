/*
 * Links the game to the publishing service and the ad mediation through event subscriptions, which
 * are dropped again on destruction. Control starts with the publisher: its ready event subscribes
 * the rewarded-video events and then asks the start-up screen for the gameplay scene. A request to
 * show a video passes the availability check first. The reward does not come from the show call
 * but later, through the mediation's rewarded event.
 */
#include "services/AdsManager.h"

#include "core/Guarded.h"
#include "core/Loading.h"
#include "platform/Services.h"
#include "progression/RewardedVideoRewardsManager.h"

namespace wb {

void AdsManager::Awake() {
  instance = this;
  DontDestroyOnLoad(&gameObject());
  // Subscribing here, before Start initialises the service, keeps an event raised during
  // initialisation from being missed.
  SubscribePublishingService();
}

void AdsManager::Start() {
  Guarded("publishing service start-up", [] { PublishingService::Get().Initialize(); });
}

void AdsManager::OnDestroy() { Unsubscribe(); }

void AdsManager::SubscribePublishingService() {
  Guarded("subscribing to the publishing service", [this] {
    PublishingService& p = PublishingService::Get();
    loadedSub_ = p.onLoaded.Subscribe([this](bool ok, const std::string& error) { OnQuilloryLoadedEvent(ok, error); });
    readySub_ = p.onReady.Subscribe([this] { OnQuilloryReadyEvent(); });
  });
}

void AdsManager::OnQuilloryLoadedEvent(bool, const std::string&) {}

// Each step has its own guard, so a failure while setting up ads still lets the gameplay scene
// load.
void AdsManager::OnQuilloryReadyEvent() {
  Guarded("initialising ads", [this] { InitializeAds(); });
  Guarded("activating the gameplay scene", [this] {
    if (loading) loading->LoadGamePlayScene();
  });
}

void AdsManager::InitializeAds() { InitializeRewardedVideo(); }

void AdsManager::InitializeRewardedVideo() {
  AdMediation& ads = AdMediation::Get();
  // Only "rewarded" has an effect; the others are heard so the service sees a full listener.
  videoSubs_[0] = ads.onOpened.Subscribe([] {});
  videoSubs_[1] = ads.onClicked.Subscribe([](const std::string&) {});
  videoSubs_[2] = ads.onClosed.Subscribe([] {});
  videoSubs_[3] = ads.onAvailabilityChanged.Subscribe([](bool) {});
  videoSubs_[4] = ads.onStarted.Subscribe([] {});
  videoSubs_[5] = ads.onEnded.Subscribe([] {});
  videoSubs_[6] = ads.onRewarded.Subscribe([](const std::string&) {
    // May arrive off the main loop: raise the flag and nothing else.
    if (RewardedVideoRewardsManager* r = RewardedVideoRewardsManager::instance) r->GiveRewardVideoReward();
  });
  videoSubs_[7] = ads.onShowFailed.Subscribe([](const std::string&) {});
  ads.ShouldTrackNetworkState(true);
}

// Both services are looked up with a null check, so teardown skips one that is not there. The
// indexes of videoSubs_ must match those used in InitializeRewardedVideo: index 6, for example, is
// the rewarded event in both places.
void AdsManager::Unsubscribe() {
  Runtime& rt = Runtime::Current();
  if (PublishingService* p = rt.FindService<PublishingService>()) {
    p->onLoaded.Unsubscribe(loadedSub_);
    p->onReady.Unsubscribe(readySub_);
  }
  if (AdMediation* a = rt.FindService<AdMediation>()) {
    a->onOpened.Unsubscribe(videoSubs_[0]);
    a->onClicked.Unsubscribe(videoSubs_[1]);
    a->onClosed.Unsubscribe(videoSubs_[2]);
    a->onAvailabilityChanged.Unsubscribe(videoSubs_[3]);
    a->onStarted.Unsubscribe(videoSubs_[4]);
    a->onEnded.Unsubscribe(videoSubs_[5]);
    a->onRewarded.Unsubscribe(videoSubs_[6]);
    a->onShowFailed.Unsubscribe(videoSubs_[7]);
  }
}

bool AdsManager::IsRewardedAvailable() {
  bool available = false;
  Guarded("rewarded video availability", [&] {
    // The network test comes first, so the mediation is not asked while offline.
    available = NetworkReachability::Get().reachable() && AdMediation::Get().IsRewardedVideoAvailable();
  });
  return available;
}

void AdsManager::ShowRewardedVideoWithPlacement(const std::string& Placement) {
  Guarded("showing a rewarded video", [&] {
    // With no video available nothing is shown, and the caller gets no signal of it.
    if (IsRewardedAvailable()) AdMediation::Get().ShowRewardedVideo(Placement);
  });
}

void AdsManager::ShowRewardedVideo() {
  Guarded("showing a rewarded video", [&] {
    if (IsRewardedAvailable()) AdMediation::Get().ShowRewardedVideo();
  });
}

double AdsManager::GetRemoteNewFirstLevelValue() {
  // 1 is both the fallback handed to the service and the result when the guarded call fails before
  // assigning.
  double value = 1;
  Guarded("remote value NewWayOfFirstLevel",
          [&] { value = PublishingService::Get().GetRemoteConfigInt(NewWayOfFirstLevel, 1); });
  return value;
}

void AdsManager::QuilloryPrivacyPolicy() {
  Guarded("privacy page", [] { PublishingService::Get().OpenPrivacyPolicy(); });
}

}  // namespace wb
