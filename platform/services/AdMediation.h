#pragma once
// AdMediation: rewarded videos, played locally as a full-screen in-game panel with a countdown
// and a close button. The reward comes only when the countdown has run out ("watched to the
// end"); closing before that grants nothing. A video is available while ads are on and the
// network is reachable; both can be switched off (scripts, tests).
//
// Events are queued and delivered at the start of the next frame on the main loop, except
// "rewarded", which arrives on a helper thread (the caller waits for it), as a real mediation's
// callback may: a handler should only raise a flag for the main loop to act on.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/FrameHook.h"
#include "platform/services/ServiceEvent.h"

namespace wb {

class Runtime;
class ServiceContext;

struct RewardedVideoPanel {
  bool showing = false;   // the panel covers the screen; game input should stop
  std::string placement;  // the placement it was shown for
  float duration = 0;     // seconds
  float remaining = 0;    // seconds left on the countdown; 0 once watched
  bool watched = false;   // ran to the end: the reward was given
};

class AdMediation : public FrameHook {
 public:
  static constexpr float kVideoSeconds = 5;  // the countdown of a local video

  explicit AdMediation(Runtime& runtime);
  static AdMediation& Get();  // the current Runtime's

  // ---- events ----
  ServiceEvent<> onOpened{"rewarded video opened"};
  ServiceEvent<std::string> onClicked{"rewarded video clicked"};              // placement
  ServiceEvent<> onClosed{"rewarded video closed"};
  ServiceEvent<bool> onAvailabilityChanged{"rewarded video availability"};    // available now
  ServiceEvent<> onStarted{"rewarded video started"};
  ServiceEvent<> onEnded{"rewarded video ended"};
  ServiceEvent<std::string> onRewarded{"rewarded video rewarded"};            // placement; helper thread
  ServiceEvent<std::string> onShowFailed{"rewarded video show failed"};       // error text

  // ---- the game's calls ----
  void ShouldTrackNetworkState(bool on);
  bool IsRewardedVideoAvailable() const;        // ads on and network reachable
  void ShowRewardedVideo(std::string_view placement = "");  // unavailable or already showing: show failed

  // ---- the panel (front-end, scripts, tests) ----
  const RewardedVideoPanel& panel() const { return panel_; }
  void ClickVideo();                            // the player taps the advert
  void CloseVideo();                            // the close button; before the end: no reward
  void WatchToEnd();                            // skips the rest of the countdown: ended, rewarded
  // Scripts: watch (to the end, then close) or close the video showing, else the next one shown.
  void AnswerVideo(bool watch);

  // ---- availability (scripts, tests) ----
  void SetAdsAvailable(bool on);                // a video is loaded and ready
  bool adsAvailable() const { return adsAvailable_; }
  void SetVideoSeconds(float seconds);          // the countdown of videos shown from now on
  void SetRewardOnHelperThread(bool on);        // tests; on by default

  void OnPhase(FramePhase phase, float dt) override;

 private:
  void Queue(std::function<void()> event);
  void Finish();
  void Deliver();
  void DeliverRewarded(const std::string& placement);

  Runtime& runtime_;
  ServiceContext& context_;
  bool adsAvailable_ = true, tracking_ = false, rewardOnHelperThread_ = true;
  float videoSeconds_ = kVideoSeconds;
  RewardedVideoPanel panel_;
  std::optional<bool> answer_;                  // the scripts' answer for the next video
  std::optional<bool> lastAvailability_;        // as last reported by onAvailabilityChanged
  std::vector<std::function<void()>> queue_;
};

}  // namespace wb
