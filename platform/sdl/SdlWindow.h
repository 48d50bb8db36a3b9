#pragma once
// SdlWindow: the SDL2 window with its OpenGL context (3.3 core on the desktop, ES 3.0 on
// Android) and the translation of SDL's events into the few the game needs. Pointer positions
// are drawable pixels from the bottom-left corner (Screen's convention), so high-DPI displays
// and touch screens give the same numbers. F11 and Alt+Enter toggle full screen here.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/Product.h"

struct SDL_Window;

namespace wb {

struct WindowEvent {
  enum Kind {
    Quit, Resized, Minimized, Restored, FocusLost, FocusGained, PointerDown, PointerMove, PointerUp, KeyDown, KeyUp,
    // The app's life on a phone (SDL's SDL_APP_* events): the system may kill it any time after
    // WillEnterBackground, and sends Terminating when it is about to.
    WillEnterBackground, DidEnterBackground, WillEnterForeground, DidEnterForeground, LowMemory, Terminating
  };
  Kind kind = Quit;
  Vector2 position;   // pointer events: drawable pixels from the bottom left
  int pointer = 0;    // 0 the mouse or the first finger down; 1, 2, ... further fingers
  bool touch = false;
  std::string key;    // key events: the input service's key name ("space", "a", "page up"); others are dropped
};

struct WindowOptions {
  int width = 0, height = 0;  // window size; 0 = a 9:16 portrait window fitting the display
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;
  bool gles = false;          // an OpenGL ES 3.0 context (always on Android)
  std::string title = Product::Get().name;
};

class SdlWindow {
 public:
  // Null (and *error says why) when there is no display or no suitable GL context.
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string* error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool Poll(WindowEvent& out);  // the next event worth knowing; false when there is none
  // Called with the app's life events (WillEnterBackground ... Terminating) the moment they are
  // raised, on the thread that raises them (a phone's system thread), before Poll sees them.
  void SetAppEventWatch(std::function<void(WindowEvent::Kind)> watch);
  bool Wait(int milliseconds);  // sleeps until an event arrives or the time is up
  void Swap();
  void ToggleFullscreen();
  void SetTitle(const std::string& title);

  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  float dpi() const { return dpi_; }
  bool minimized() const { return minimized_; }
  bool inBackground() const { return background_; }  // between WillEnterBackground and DidEnterForeground
  bool focused() const { return focused_; }
  bool fullscreen() const { return fullscreen_; }
  const std::string& rendererName() const { return rendererName_; }  // GL_RENDERER

 private:
  SdlWindow() = default;
  void UpdateSizes();
  Vector2 FromWindowPoints(int x, int y) const;
  int SlotFor(int64_t finger, bool adding);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int drawableWidth_ = 1, drawableHeight_ = 1, windowWidth_ = 1, windowHeight_ = 1;
  int windowedWidth_ = 0, windowedHeight_ = 0;  // the size to return to from full screen
  float dpi_ = 96;
  bool minimized_ = false, focused_ = true, fullscreen_ = false, background_ = false;
  std::string rendererName_;
  std::map<int64_t, int> fingers_;  // SDL finger id → pointer slot
  std::function<void(WindowEvent::Kind)> appWatch_;
};

}  // namespace wb
