/*
 * Opens an SDL window with an OpenGL context and turns SDL's event stream into WindowEvents. Open
 * builds everything in order and returns null on failure; Poll then drains the queue, skips what
 * the game does not need and keeps the size, focus, minimized and background state up to date. The
 * cached window and drawable sizes feed the pointer conversion, so whatever may change the size
 * calls UpdateSizes. App life events can also reach a callback directly, ahead of Poll.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/gl/Gl.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>

// The GL driver (and the desktop bus SDL talks to) keep a few allocations for the life of the
// process. In sanitizer builds the driver stays mapped until exit, so the leak checker can name
// its frames, and these lines pass over them.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:_dri.so\nleak:libLLVM\nleak:libgallium\nleak:libGLX_mesa\nleak:libEGL_mesa\nleak:libglapi\nleak:libdbus\n";
}
#endif

namespace wb {

namespace {
void* Lookup(const char* name) { return SDL_GL_GetProcAddress(name); }

// See __lsan_default_suppressions above; nothing to do in other builds.
void KeepDriverMapped() {
#if defined(__SANITIZE_ADDRESS__)
  // RTLD_NOLOAD makes dlopen touch just libraries that are already loaded, and RTLD_NODELETE keeps
  // them mapped after their last dlclose. Returning 0 lets the walk go on to the next library.
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) -> int {
        const char* name = info->dlpi_name;
        for (const char* part : {"_dri.so", "libLLVM", "libgallium", "mesa", "libglapi"})
          if (name && std::strstr(name, part)) dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

// SDL's key names lower-cased are the input service's, but for a few spelt otherwise.
std::string KeyName(SDL_Keycode key) {
  // "PageUp" becomes "pageup" and then "page up"; "Keypad Enter" ends as "enter", so both Enter
  // keys count as one.
  std::string name = SDL_GetKeyName(key);
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (name == "pageup") return "page up";
  if (name == "pagedown") return "page down";
  if (name == "keypad enter") return "enter";
  return name;
}

// A 9:16 portrait window that fits the display with room for the title bar and the task bar.
void DefaultSize(int& w, int& h) {
  // The preset rectangle stands if SDL can report neither kind of bounds; it leads to a window of
  // 405 × 720.
  SDL_Rect usable{0, 0, 1280, 800};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  h = int(float(usable.h) * 0.9f);
  w = h * 9 / 16;
  // On a narrow display the width decides instead: 400 × 1000 usable first gives 506 × 900, too
  // wide, and then 360 × 640.
  if (w > usable.w) {
    w = int(float(usable.w) * 0.9f);
    h = w * 16 / 9;
  }
  w = std::max(w, 180);
  h = std::max(h, 320);
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string* error) {
  // Stores the reason, if the caller wants one, and gives the null pointer that Open returns.
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::unique_ptr<SdlWindow>();
  };
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a mouse is a mouse
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // and a finger is a finger: no doubled pointers
  // Asks X11 window managers to leave the desktop compositor running while this window is open.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display: ") + SDL_GetError());
  // With no display SDL falls back to drivers that draw nowhere; that is no window for a
  // player, so the game runs headless instead (unless SDL_VIDEODRIVER asks for one on purpose).
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") &&
      !(asked && std::string_view(asked) == driver)) {
    // No SdlWindow exists yet to do this in its destructor, so the subsystem is released by hand.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(std::string("no display (SDL offered only its '") + driver + "' driver)");
  }

  // From here on a failed return destroys w, and its destructor frees whatever has been made so
  // far. The constructor is private, which rules out make_unique.
  std::unique_ptr<SdlWindow> w(new SdlWindow());
#ifdef __ANDROID__
  const bool es = true;
#else
  const bool es = options.gles;
#endif
  // The attributes must be set before SDL_CreateWindow, since SDL chooses the window's pixel
  // format from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);  // RGBA8 like the multisampled view it resolves from

  int width = options.width, height = options.height;
  // One missing dimension is enough to replace both, so a lone width or height is not kept.
  if (width <= 0 || height <= 0) DefaultSize(width, height);
  // With high DPI allowed the drawable can have more pixels than the window has points, which is
  // why the two sizes are tracked separately.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!w->window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
  w->fullscreen_ = options.fullscreen;
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) return fail(std::string(es ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 core context: ") + SDL_GetError());
  gl::SetEs(es);
  // The loader, the swap interval and GL_RENDERER below all work on the current context.
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // Runs after the context is made, because that is what brings the driver's libraries into the
  // process.
  KeepDriverMapped();
  std::string missing;
  if (!gl::Load(Lookup, &missing)) return fail("the OpenGL driver lacks " + missing);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  if (const GLubyte* name = gl::GetString(GL_RENDERER)) w->rendererName_ = reinterpret_cast<const char*>(name);
  float ddpi = 0;
  // If the display reports no usable density, dpi_ keeps its default of 96.
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w->window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0) w->dpi_ = ddpi;
  w->UpdateSizes();
  return w;
}

namespace {

// Runs inside SDL's event delivery, on whichever thread raised the event. It passes on app life
// events alone, and SDL ignores the return value of a watch.
int WatchAppEvents(void* window, SDL_Event* e) {
  WindowEvent::Kind kind;
  switch (e->type) {
    case SDL_APP_WILLENTERBACKGROUND: kind = WindowEvent::WillEnterBackground; break;
    case SDL_APP_DIDENTERBACKGROUND: kind = WindowEvent::DidEnterBackground; break;
    case SDL_APP_WILLENTERFOREGROUND: kind = WindowEvent::WillEnterForeground; break;
    case SDL_APP_DIDENTERFOREGROUND: kind = WindowEvent::DidEnterForeground; break;
    case SDL_APP_LOWMEMORY: kind = WindowEvent::LowMemory; break;
    case SDL_APP_TERMINATING: kind = WindowEvent::Terminating; break;
    default: return 1;
  }
  static_cast<std::function<void(WindowEvent::Kind)>*>(window)->operator()(kind);
  return 1;
}

}  // namespace

// SDL knows a watch by its function and data pointer, so the old one is removed before appWatch_
// changes and the new one added after it is in place. The registered pointer is the address of
// this member, so the window object must stay where it is; an empty function just removes the
// watch.
void SdlWindow::SetAppEventWatch(std::function<void(WindowEvent::Kind)> watch) {
  if (appWatch_) SDL_DelEventWatch(WatchAppEvents, &appWatch_);
  appWatch_ = std::move(watch);
  if (appWatch_) SDL_AddEventWatch(WatchAppEvents, &appWatch_);
}

// The watch goes first because it points into this object, and the context goes before the window
// it was made for. Null members are skipped, so a half-opened window can be destroyed too.
SdlWindow::~SdlWindow() {
  SetAppEventWatch(nullptr);
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::UpdateSizes() {
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  // At least 1 everywhere, so that FromWindowPoints never divides by zero.
  drawableWidth_ = std::max(drawableWidth_, 1);
  drawableHeight_ = std::max(drawableHeight_, 1);
  windowWidth_ = std::max(windowWidth_, 1);
  windowHeight_ = std::max(windowHeight_, 1);
}

// Scales points to pixels and flips y. With a 400 × 800 window on an 800 × 1600 drawable, the
// point (100, 0) at the top becomes (200, 1599).
Vector2 SdlWindow::FromWindowPoints(int x, int y) const {
  float sx = float(drawableWidth_) / float(windowWidth_), sy = float(drawableHeight_) / float(windowHeight_);
  return {float(x) * sx, float(drawableHeight_ - 1) - float(y) * sy};
}

// Gives a finger the lowest free slot and keeps it there until it lifts. With slots 0 and 1 taken,
// lifting the first finger frees 0 for the next one down. A finger that was not seen going down
// gets -1 when adding is false.
int SdlWindow::SlotFor(int64_t finger, bool adding) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  if (!adding) return -1;
  int slot = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == slot; })) ++slot;
  fingers_[finger] = slot;
  return slot;
}

// A continue inside the switches drops the event and fetches the next one, so one call may consume
// several. The contents of out mean something just when the result is true.
bool SdlWindow::Poll(WindowEvent& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    out = WindowEvent{};
    switch (e.type) {
      case SDL_QUIT: out.kind = WindowEvent::Quit; return true;
      case SDL_APP_WILLENTERBACKGROUND:
        background_ = true;
        out.kind = WindowEvent::WillEnterBackground;
        return true;
      case SDL_APP_DIDENTERBACKGROUND:
        background_ = true;
        out.kind = WindowEvent::DidEnterBackground;
        return true;
      case SDL_APP_WILLENTERFOREGROUND: out.kind = WindowEvent::WillEnterForeground; return true;
      case SDL_APP_DIDENTERFOREGROUND:
        background_ = false;
        UpdateSizes();  // the phone may have turned while we were away
        out.kind = WindowEvent::DidEnterForeground;
        return true;
      case SDL_APP_LOWMEMORY: out.kind = WindowEvent::LowMemory; return true;
      case SDL_APP_TERMINATING: out.kind = WindowEvent::Terminating; return true;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          // SDL can send both of these for one change of size, so callers must cope with repeated
          // Resized events.
          case SDL_WINDOWEVENT_RESIZED:
            UpdateSizes();
            out.kind = WindowEvent::Resized;
            return true;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            // Minimizing and hiding share one flag, so if both arrive the game hears of it once.
            if (minimized_) continue;
            minimized_ = true;
            out.kind = WindowEvent::Minimized;
            return true;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          // Being exposed also proves the window is visible again, but counts as Restored just
          // when it was marked minimized.
          case SDL_WINDOWEVENT_EXPOSED:
            if (!minimized_) continue;
            minimized_ = false;
            UpdateSizes();
            out.kind = WindowEvent::Restored;
            return true;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            if (!focused_) continue;
            focused_ = false;
            out.kind = WindowEvent::FocusLost;
            return true;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            // focused_ starts out true, so a first gain of focus after opening is not reported.
            if (focused_) continue;
            focused_ = true;
            out.kind = WindowEvent::FocusGained;
            return true;
          default: continue;
        }
        continue;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const SDL_Keycode key = e.key.keysym.sym;
        const bool down = e.type == SDL_KEYDOWN;
        // Tested ahead of the key lookup, so the press that toggles does not also reach the game
        // as a key. Repeats are excluded, or holding F11 would flip back and forth.
        if (down && !e.key.repeat &&
            (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))) {
          ToggleFullscreen();
          out.kind = WindowEvent::Resized;  // the size may already be new; later changes come as their own events
          return true;
        }
        if (e.key.repeat) continue;
        out.key = KeyName(key);
        // A negative code means the input service has no such key.
        if (KeyNames::Code(out.key) < 0) continue;
        out.kind = down ? WindowEvent::KeyDown : WindowEvent::KeyUp;
        return true;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Mouse events that SDL makes from touches are dropped, as fingers arrive as events of
        // their own.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) continue;
        out.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::PointerDown : WindowEvent::PointerUp;
        out.position = FromWindowPoints(e.button.x, e.button.y);
        return true;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
        out.kind = WindowEvent::PointerMove;
        out.position = FromWindowPoints(e.motion.x, e.motion.y);
        return true;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const bool adding = e.type == SDL_FINGERDOWN;
        int slot = SlotFor(int64_t(e.tfinger.fingerId), adding);
        if (slot < 0) continue;
        // The slot was looked up before this erase, so PointerUp still carries the finger's
        // number.
        if (e.type == SDL_FINGERUP) fingers_.erase(int64_t(e.tfinger.fingerId));
        out.kind = adding ? WindowEvent::PointerDown : e.type == SDL_FINGERUP ? WindowEvent::PointerUp : WindowEvent::PointerMove;
        out.pointer = slot;
        out.touch = true;
        // SDL gives finger positions as fractions of the window, so they scale straight to pixels:
        // (0.5, 0.25) on 1080 × 1920 becomes (540, 1439).
        out.position = {e.tfinger.x * float(drawableWidth_), float(drawableHeight_ - 1) - e.tfinger.y * float(drawableHeight_)};
        return true;
      }
      default: continue;
    }
  }
  return false;
}

// With a null event SDL leaves what arrived in the queue, so Poll still finds it.
bool SdlWindow::Wait(int milliseconds) { return SDL_WaitEventTimeout(nullptr, milliseconds) != 0; }

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

void SdlWindow::ToggleFullscreen() {
  const bool on = !fullscreen_;
  // Saved before the switch, since afterwards SDL would report the full-screen size. A window
  // opened in full screen has no saved size and skips the restoring step below.
  if (on) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("full screen: ") + SDL_GetError());
    return;
  }
  // Not every window manager (or none at all) gives the window its old size back.
  if (!on && windowedWidth_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
  // Set after SDL has agreed, so a refused switch leaves the flag matching the window.
  fullscreen_ = on;
  UpdateSizes();
}

void SdlWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

}  // namespace wb
