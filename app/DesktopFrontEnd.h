#pragma once
// DesktopFrontEnd: the game in a window (platform/desktop/Desktop.h): window events and input
// before each frame, the 3D view and the interface after it, screenshots when they come due.
// Frames follow the clock; a run that takes a screenshot uses fixed 1/60 s frames instead, so
// the picture at a given game time is the same on every run and machine. While the window is
// minimised or the app is in the background no frames run, so the game's time stands still.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/FrontEnd.h"
#include "platform/lifecycle/AppLifecycle.h"

namespace wb {

class Desktop;

class DesktopFrontEnd : public FrontEnd {
 public:
  // Null (and *error says why) when no window can be opened. pause: the app's pause hook, called
  // when the window loses (true) or regains (false) focus.
  static std::unique_ptr<DesktopFrontEnd> Open(const FrontEndOptions& options, std::function<void(bool)> pause,
                                               std::string* error);
  ~DesktopFrontEnd() override;
  // The app's background, foreground, low-memory and terminating events go to `lifecycle`: at
  // once on the system's thread (AtOnce), then on the main thread at the next poll (Handle).
  void SetLifecycle(AppLifecycle& lifecycle);

  bool PumpEvents(Runtime& runtime) override;
  void RunFrame(Runtime& runtime) override;
  void Present(Runtime& runtime) override;
  bool Finish(Runtime& runtime) override;
  bool ScreenshotTaken() const override { return screenshotTaken_; }
  double NextFrameSeconds(Runtime& runtime) override;

 private:
  DesktopFrontEnd() = default;
  bool TakeScreenshot();

  std::unique_ptr<Desktop> desktop_;
  FrontEndOptions options_;
  Runtime* attached_ = nullptr;
  bool fixedFrames_ = false;
  bool screenshotTaken_ = false, screenshotFailed_ = false;
  bool clockRunning_ = false;
  double lastFrame_ = 1.0 / 60.0;
  std::chrono::steady_clock::time_point last_;
  static constexpr double kMinFrameSeconds = 1.0 / 120;  // the frame-rate cap
  std::chrono::steady_clock::time_point lastPresent_;
  bool presented_ = false;
};

}  // namespace wb
