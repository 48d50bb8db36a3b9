/*
 * Simulates rewarded video ads: a panel counts down, can be clicked, answered or closed, and
 * reports its progress through events. Calls change the panel at once but put their events in a
 * queue, which OnPhase delivers at the end of its work in the Input phase. Handlers therefore run
 * from the frame loop and not inside the call that caused them.
 */
#include "platform/services/AdMediation.h"

#include <exception>
#include <thread>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/services/NetworkReachability.h"
#include "platform/services/ServiceContext.h"

namespace wb {

AdMediation::AdMediation(Runtime& runtime) : runtime_(runtime), context_(runtime.Service<ServiceContext>()) {}

AdMediation& AdMediation::Get() { return Runtime::Current().Service<AdMediation>(); }

void AdMediation::ShouldTrackNetworkState(bool on) {
  tracking_ = on;
  context_.Record("ads", "ShouldTrackNetworkState", Json{{"on", on}});
}

bool AdMediation::IsRewardedVideoAvailable() const {
  return adsAvailable_ && runtime_.Service<NetworkReachability>().reachable();
}

void AdMediation::ShowRewardedVideo(std::string_view placement) {
  std::string where(placement);
  context_.Record("ads", "ShowRewardedVideo", Json{{"placement", where}});
  std::string error;
  // A refusal goes through the queue as well, so onShowFailed does not fire before this call
  // returns.
  if (panel_.showing) error = "a video is already showing";
  else if (!IsRewardedVideoAvailable()) error = "no video available";
  if (!error.empty()) {
    Queue([this, error] { onShowFailed.Invoke(error); });
    return;
  }
  panel_ = {true, where, videoSeconds_, videoSeconds_, false};
  Queue([this] { onOpened.Invoke(); });
  Queue([this] { onStarted.Invoke(); });
}

void AdMediation::ClickVideo() {
  if (!panel_.showing) return;
  context_.Record("ads", "ClickVideo", Json{{"placement", panel_.placement}});
  // The placement is copied, because the panel may hold another video by the time the event goes
  // out.
  Queue([this, where = panel_.placement] { onClicked.Invoke(where); });
}

void AdMediation::Finish() {
  panel_.remaining = 0;
  // Stops the countdown in OnPhase, so the reward is queued once per video. The panel stays open
  // until CloseVideo.
  panel_.watched = true;
  context_.Record("ads", "Rewarded", Json{{"placement", panel_.placement}});
  Queue([this] { onEnded.Invoke(); });
  Queue([this, where = panel_.placement] { DeliverRewarded(where); });
}

void AdMediation::CloseVideo() {
  if (!panel_.showing) return;
  context_.Record("ads", "CloseVideo", Json{{"placement", panel_.placement}, {"watched", panel_.watched}});
  panel_.showing = false;
  Queue([this] { onClosed.Invoke(); });
}

void AdMediation::WatchToEnd() {
  if (panel_.showing && !panel_.watched) Finish();
}

// An answer given before a video shows is kept and used up in the first Input phase that finds one
// running.
void AdMediation::AnswerVideo(bool watch) {
  context_.Record("ads", "AnswerVideo", Json{{"watch", watch}});
  if (!panel_.showing) {
    answer_ = watch;
    return;
  }
  if (watch) WatchToEnd();
  CloseVideo();
}

void AdMediation::SetAdsAvailable(bool on) {
  adsAvailable_ = on;
  context_.Record("ads", "SetAdsAvailable", Json{{"on", on}});
}

// Negative values and NaN become 0, which ends a video in its next Input phase.
void AdMediation::SetVideoSeconds(float seconds) { videoSeconds_ = seconds > 0 ? seconds : 0; }
void AdMediation::SetRewardOnHelperThread(bool on) { rewardOnHelperThread_ = on; }

void AdMediation::Queue(std::function<void()> event) { queue_.push_back(std::move(event)); }

void AdMediation::DeliverRewarded(const std::string& placement) {
  if (rewardOnHelperThread_) {
    try {
      std::thread helper([this, &placement] { onRewarded.Invoke(placement); });
      // Joining at once keeps the captured reference valid and the events in order.
      helper.join();
      return;
    } catch (const std::exception& e) {  // no thread to be had: deliver here rather than lose it
      Log::Warning(std::string("rewarded event on the main loop: ") + e.what());
    }
  }
  onRewarded.Invoke(placement);
}

void AdMediation::Deliver() {
  std::vector<std::function<void()>> events;
  events.swap(queue_);  // what handlers queue now goes out next frame
  for (auto& e : events) e();
}

void AdMediation::OnPhase(FramePhase phase, float) {
  if (phase != FramePhase::Input) return;
  if (panel_.showing && !panel_.watched) {
    if (answer_) {
      bool watch = *answer_;
      answer_.reset();
      if (watch) Finish();
      CloseVideo();
    } else {
      // Unscaled time keeps the video running while the game's clock is slowed or stopped.
      panel_.remaining -= runtime_.time().unscaledDeltaTime;
      // The small margin absorbs rounding left from subtracting many frame times.
      if (panel_.remaining <= 1e-6f) Finish();
    }
  }
  bool available = IsRewardedVideoAvailable();
  // Checked before Deliver, so a change is announced in the same frame.
  if (lastAvailability_ != available) {
    lastAvailability_ = available;
    Queue([this, available] { onAvailabilityChanged.Invoke(available); });
  }
  Deliver();
}

}  // namespace wb
