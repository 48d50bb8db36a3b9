// Built only with the desktop back-ends (SDL2 found).
#ifdef WB_HAS_DESKTOP

#include "app/DesktopFrontEnd.h"

#include <algorithm>
#include <thread>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/desktop/Desktop.h"

namespace wb {

// Returns null when no window can be had, which the caller answers by running headless.
std::unique_ptr<DesktopFrontEnd> DesktopFrontEnd::Open(const FrontEndOptions& options, std::function<void(bool)> pause,
                                                       std::string* error) {
  DesktopOptions d;
  d.width = options.width;
  d.height = options.height;
  d.fullscreen = false;
  d.gles = options.gles;
  // A picture run uses fixed time steps and no vsync, so the moment it shows does not depend on
  // the machine's speed.
  const bool screenshot = !options.screenshot.empty();
  d.vsync = !screenshot;
  std::unique_ptr<Desktop> desktop = Desktop::Open(d, error);
  if (!desktop) return nullptr;
  std::unique_ptr<DesktopFrontEnd> f(new DesktopFrontEnd());
  f->desktop_ = std::move(desktop);
  f->desktop_->SetPauseHandler(std::move(pause));
  f->options_ = options;
  f->fixedFrames_ = screenshot;
  return f;
}

// Covers an exit without Finish, which clears attached_. The runtime may be gone by then, so the
// pointer is only compared until the match shows it is the live one.
DesktopFrontEnd::~DesktopFrontEnd() {
  if (attached_ && Runtime::HasCurrent() && &Runtime::Current() == attached_) desktop_->Detach(*attached_);
}

// Both handlers hold the lifecycle by reference, so it must outlive their use.
void DesktopFrontEnd::SetLifecycle(AppLifecycle& lifecycle) {
  desktop_->SetLifecycleAlarm([&lifecycle](LifecycleEvent event) { lifecycle.AtOnce(event); });
  desktop_->SetLifecycleHandler([&lifecycle](LifecycleEvent event) { lifecycle.Handle(event); });
}

bool DesktopFrontEnd::PumpEvents(Runtime& runtime) {
  attached_ = &runtime;
  if (!desktop_->PumpEvents(runtime)) return false;
  // Minimised or in the background: sleep on the window's events, run no frames, and restart
  // the clock afterwards.
  while (desktop_->suspended()) {
    desktop_->WaitWhileMinimized(250);
    // Pumping after each wait lets a return to the foreground or a quit be noticed.
    if (!desktop_->PumpEvents(runtime)) return false;
    clockRunning_ = false;
  }
  return true;
}

void DesktopFrontEnd::RunFrame(Runtime& runtime) {
  if (fixedFrames_) {
    runtime.Frame();
    lastFrame_ = runtime.options().frameTime;
    return;
  }
  auto now = std::chrono::steady_clock::now();
  // With no earlier frame to measure from, at the start or after a suspension, the step counts as
  // 1/60 s.
  double dt = clockRunning_ ? std::chrono::duration<double>(now - last_).count() : 1.0 / 60.0;
  last_ = now;
  clockRunning_ = true;
  // A stall of 2 s moves the game on by only 0.25 s.
  lastFrame_ = std::clamp(dt, 1e-4, 0.25);
  runtime.Frame(float(lastFrame_));
}

bool DesktopFrontEnd::TakeScreenshot() {
  // Set before saving, so a failed attempt is not repeated every frame.
  screenshotTaken_ = true;
  std::string error;
  if (desktop_->SaveScreenshot(options_.screenshot, &error)) return true;
  Log::Error("--screenshot: " + error);
  screenshotFailed_ = true;
  return false;
}

void DesktopFrontEnd::Present(Runtime& runtime) {
  desktop_->DrawFrame(runtime);
  // Taken between drawing and presenting, while the drawn frame is still there to read. The small
  // tolerance absorbs rounding in the summed time.
  if (!options_.screenshot.empty() && !screenshotTaken_ && options_.screenshotAt &&
      runtime.time().unscaledTime >= *options_.screenshotAt - 1e-9)
    TakeScreenshot();
  desktop_->Present();
  // Vsync paces the frames where the driver honours it; where it does not (or is off), a frame
  // takes at least kMinFrameSeconds, so the game does not spin a core at hundreds of frames.
  if (!fixedFrames_) {
    auto due = lastPresent_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(kMinFrameSeconds));
    auto now = std::chrono::steady_clock::now();
    // The first frame has no earlier present to wait from.
    if (presented_ && now < due) std::this_thread::sleep_until(due);
    lastPresent_ = std::chrono::steady_clock::now();
    presented_ = true;
  }
}

// Returns false only if saving the picture failed, which makes the exit code 1.
bool DesktopFrontEnd::Finish(Runtime& runtime) {
  if (!options_.screenshot.empty() && !screenshotTaken_) {
    if (options_.screenshotAt)
      Log::Warning("--screenshot-at " + std::to_string(*options_.screenshotAt) + ": the run ended first; the picture shows its last frame");
    desktop_->DrawFrame(runtime);
    TakeScreenshot();
  }
  desktop_->Detach(runtime);
  attached_ = nullptr;
  return !screenshotFailed_;
}

// Asked before the frame runs, so in real time the previous frame's length serves as the estimate.
double DesktopFrontEnd::NextFrameSeconds(Runtime& runtime) {
  return fixedFrames_ ? double(runtime.options().frameTime) : lastFrame_;
}

}  // namespace wb

#endif  // WB_HAS_DESKTOP
