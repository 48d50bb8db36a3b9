#pragma once
// AdsManager: the game's one contact with the publishing service (start-up handshake, remote
// values, privacy page) and the ad mediation (rewarded videos). Made in the start-up scene and
// kept across every later load. When the publisher reports ready it lets the start-up screen
// activate the gameplay scene. The mediation's "rewarded" event only raises the reward manager's
// flag; the reward itself is granted on the main loop. Every service call is guarded.

#include <string>

#include "platform/Scene.h"

namespace wb {

class Loading;

class AdsManager : public Component {
  WB_COMPONENT(AdsManager)
 public:
  static inline Ref<AdsManager> instance;
  static inline const std::string NewWayOfFirstLevel = "NewWayOfFirstLevel";

  Ref<Loading> loading;  // the start-up screen waiting for the publisher

  // ---- start-up ----
  void Awake() override;
  void Start() override;  // initialises the publishing service
  void OnDestroy() override;
  void SubscribePublishingService();
  void OnQuilloryLoadedEvent(bool success, const std::string& error);
  void OnQuilloryReadyEvent();
  void InitializeAds();
  void InitializeRewardedVideo();

  // ---- rewarded videos ----
  bool IsRewardedAvailable();  // false without network, else whether a video is ready
  void ShowRewardedVideoWithPlacement(const std::string& Placement);
  void ShowRewardedVideo();

  // ---- publishing ----
  double GetRemoteNewFirstLevelValue();  // 1 unless the remote configuration says otherwise
  void QuilloryPrivacyPolicy();

  void OnApplicationPause(bool) override {}

 private:
  void Unsubscribe();
  int loadedSub_ = 0, readySub_ = 0;
  int videoSubs_[8] = {};
};

}  // namespace wb
