/*
 * Runs the runtime's fixed-length frames with no window, sleeping after each one against a running
 * deadline when real-time pacing is on.
 */
#include "app/HeadlessFrontEnd.h"

#include <thread>

#include "platform/Scene.h"

namespace wb {

HeadlessFrontEnd::HeadlessFrontEnd(bool realTime) : realTime_(realTime), next_(std::chrono::steady_clock::now()) {}

void HeadlessFrontEnd::RunFrame(Runtime& runtime) {
  runtime.Frame();
  if (!realTime_) return;
  // The deadline moves by whole frames from its own last value, so a late wake-up is made good by
  // a shorter sleep next time.
  next_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(runtime.options().frameTime));
  auto now = std::chrono::steady_clock::now();
  if (next_ > now) std::this_thread::sleep_until(next_);
  else next_ = now;  // fell behind: do not race to catch up
}

double HeadlessFrontEnd::NextFrameSeconds(Runtime& runtime) { return runtime.options().frameTime; }

}  // namespace wb
