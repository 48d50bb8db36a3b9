/*
 * Keeps a single message, guarded by one mutex. Show leaves the end time unset; the next Input
 * phase stamps it from the simulated clock, and later ones take the message down when that time
 * comes.
 */
#include "platform/services/Notice.h"

#include <algorithm>

#include "platform/Json.h"
#include "platform/scene/Runtime.h"
#include "platform/services/ServiceContext.h"

namespace wb {

Notice::Notice(Runtime& runtime) : runtime_(runtime), context_(runtime.Service<ServiceContext>()) {}

Notice& Notice::Get() { return Runtime::Current().Service<Notice>(); }

void Notice::Show(std::string_view text, float seconds) {
  context_.Record("notice", "Show", Json{{"text", std::string(text)}, {"seconds", seconds}});
  std::lock_guard lock(mutex_);
  text_ = text;
  seconds_ = seconds;
  // Restarts the lifetime, so a notice that replaces another gets its full duration.
  until_ = -1;
  showing_ = true;
  ++shown_;
}

std::optional<std::string> Notice::current() const {
  std::lock_guard lock(mutex_);
  if (!showing_) return std::nullopt;
  return text_;
}

float Notice::opacity() const {
  std::lock_guard lock(mutex_);
  if (!showing_) return 0;
  if (until_ < 0) return 0;  // posted this frame: it comes in from the next
  const double now = runtime_.time().unscaledTime;
  // For 2 seconds ending at 12, time 10.075 gives in = 0.5 and 11.825 gives out = 0.5; the smaller
  // ramp wins.
  const double in = (now - (until_ - seconds_)) / kFadeIn, out = (until_ - now) / kFadeOut;
  return float(std::clamp(std::min(in, out), 0.0, 1.0));
}

int Notice::shownCount() const {
  std::lock_guard lock(mutex_);
  return shown_;
}

void Notice::OnPhase(FramePhase phase, float) {
  if (phase != FramePhase::Input) return;
  std::lock_guard lock(mutex_);
  if (!showing_) return;
  double now = runtime_.time().unscaledTime;
  if (until_ < 0) until_ = now + seconds_;
  if (now >= until_ - 1e-6) showing_ = false;
}

}  // namespace wb
