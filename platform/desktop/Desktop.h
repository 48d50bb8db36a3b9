#pragma once
// Desktop: the game's window, drawing and pointer input on SDL2 and OpenGL, for the app and the
// screenshot tests. Nothing here shows SDL or GL types. One frame is:
//   PumpEvents (window, Screen size, input) → the runtime's frame → DrawFrame (3D view, then
//   the overlay passes) → an optional screenshot → Present.
// The window keeps Screen's size and dpi current; while it is minimised or the app is in the
// background the app runs no frames; losing or regaining focus calls the pause handler, and the
// app's background, foreground, low-memory and terminating events go to the lifecycle handler.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Product.h"
#include "platform/gl/IdImage.h"
#include "platform/lifecycle/AppLifecycle.h"
#include "platform/desktop/OverlayPass.h"
#include "platform/desktop/WindowInput.h"
#include "platform/gl/GlImage.h"

namespace wb {

class Runtime;
class SdlWindow;
class SceneRenderer;
class MultisampleTarget;

struct DesktopOptions {
  int width = 0, height = 0;   // window size; 0 = a 9:16 portrait window that fits the display
  bool fullscreen = false;
  bool vsync = true;           // off for benchmarks and screenshot runs
  bool gles = false;           // an OpenGL ES 3.0 context, as on Android (to check the ES path here)
  int samples = -1;            // 3D view multisampling: -1 = 4 on a GPU, none on a software renderer; 0/1 = none
  std::string title = Product::Get().name;
};

// The cost of the last DrawFrame.
struct FrameStats {
  int drawCalls = 0;
  long long triangles = 0;
  int meshInstances = 0;
  int particles = 0;
  int shadowCasters = 0;
};

class Desktop {
 public:
  // Null (and *error says why) when no window or no OpenGL 3.3 context can be had.
  static std::unique_ptr<Desktop> Open(const DesktopOptions& options, std::string* error);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // ---- events ----
  // Reads the window's events: size into Screen, pointer and keys into the runtime's input
  // service (this window becomes its source). False once the player closed the window.
  bool PumpEvents(Runtime& runtime);
  void Detach(Runtime& runtime);                       // the input service stops reading this window
  bool WaitWhileMinimized(int milliseconds);           // sleeps on events; true while still suspended
  bool minimized() const;
  bool inBackground() const;                           // between will-enter-background and did-enter-foreground
  bool suspended() const { return minimized() || inBackground(); }  // no frames should run
  bool focused() const;
  // Called with true when the window loses focus and false when it gets it back.
  void SetPauseHandler(std::function<void(bool paused)> handler) { pause_ = std::move(handler); }
  // Background, foreground, low memory, terminating (focus goes to the pause handler). A
  // terminating app's PumpEvents returns false, as when the window closes.
  void SetLifecycleHandler(std::function<void(LifecycleEvent)> handler) { lifecycle_ = std::move(handler); }
  // The same events the moment the system raises them, on its thread (see AppLifecycle::AtOnce).
  void SetLifecycleAlarm(std::function<void(LifecycleEvent)> alarm);
  void ToggleFullscreen();

  // ---- drawing ----
  void AddOverlay(std::unique_ptr<OverlayPass> pass);  // drawn after the 3D view, in order
  void DrawFrame(Runtime& runtime, bool withOverlays = true);  // into the back buffer
  void Present();                                      // shows it
  GlImage ReadPixels() const;                          // the back buffer as DrawFrame left it
  bool SaveScreenshot(const std::string& path, std::string* error = nullptr) const;
  IdImage RenderIds(Runtime& runtime);                 // which object drew each pixel (offscreen)
  const FrameStats& lastFrame() const { return stats_; }

  int width() const;   // drawable pixels
  int height() const;
  const std::string& rendererName() const;  // the GL driver's, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)"
  bool softwareRenderer() const;            // Mesa's llvmpipe and the like
  int samples() const;                      // of the 3D view; 1 without multisampling
  void SetSamples(int samples);             // 0 or 1: none

 private:
  Desktop() = default;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<MultisampleTarget> msaa_;
  std::vector<std::unique_ptr<OverlayPass>> overlays_;
  std::function<void(bool)> pause_;
  std::function<void(LifecycleEvent)> lifecycle_;
  WindowInput input_;
  FrameStats stats_;
  unsigned reportedGlErrors_ = 0;
};

// The overlay passes every Desktop starts with (the interface); Open calls it.
void AddStandardOverlays(Desktop& desktop);

}  // namespace wb
