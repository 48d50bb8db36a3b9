/*
 * Runs the game's window from opening to closing: it turns window events into input, screen size
 * and lifecycle calls, and draws each frame. Open makes the window and its GL context first,
 * because the scene renderer, multisample target and overlays need them, and the destructor takes
 * them down in reverse. DrawFrame lets the overlays add world layers, draws the scene, then draws
 * the overlays on top.
 */
#include "platform/desktop/Desktop.h"

#include <cstdio>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/gl/Gl.h"
#include "platform/gl/MultisampleTarget.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace wb {

std::unique_ptr<Desktop> Desktop::Open(const DesktopOptions& options, std::string* error) {
  WindowOptions w;
  w.width = options.width;
  w.height = options.height;
  w.fullscreen = options.fullscreen;
  w.vsync = options.vsync;
  w.gles = options.gles;
  w.title = options.title;
  std::unique_ptr<SdlWindow> window = SdlWindow::Open(w, error);
  if (!window) return nullptr;
  std::unique_ptr<Desktop> d(new Desktop());
  d->window_ = std::move(window);
  d->scene_ = std::make_unique<SceneRenderer>();
  if (!d->scene_->valid()) {
    if (error) *error = "the 3D shaders did not build on " + d->window_->rendererName() + " (see the error log)";
    return nullptr;
  }
  // A negative count picks by renderer: -1 gives 1 on llvmpipe and 4 on a GPU. An explicit 0 or 1
  // makes no target, and msaa_ stays null.
  int samples = options.samples < 0 ? (d->softwareRenderer() ? 1 : 4) : options.samples;
  if (samples > 1) d->msaa_ = std::make_unique<MultisampleTarget>(samples);
  Screen::SetSize(d->width(), d->height());
  Screen::SetDpi(d->window_->dpi());
  AddStandardOverlays(*d);
  return d;
}

Desktop::~Desktop() {
  // GL objects go while their context still lives.
  overlays_.clear();
  msaa_.reset();
  scene_.reset();
  window_.reset();
}

// Empties the whole queue even after a Quit, so input that follows it is still delivered and only
// the result says to stop.
bool Desktop::PumpEvents(Runtime& runtime) {
  // The service is given the address of a member, so call Detach before this Desktop goes if the
  // runtime lives on.
  runtime.Service<InputService>().SetSource(&input_);
  auto Tell = [this](LifecycleEvent event) {
    if (lifecycle_) lifecycle_(event);
  };
  WindowEvent e;
  bool open = true;
  while (window_->Poll(e)) {
    switch (e.kind) {
      case WindowEvent::Quit: open = false; break;
      case WindowEvent::Resized:
      case WindowEvent::Restored: Screen::SetSize(width(), height()); break;
      case WindowEvent::FocusLost:
        if (pause_) pause_(true);
        break;
      case WindowEvent::FocusGained:
        if (pause_) pause_(false);
        break;
      case WindowEvent::PointerDown:
      case WindowEvent::PointerMove:
      case WindowEvent::PointerUp: {
        const PointerKind kind = e.touch ? PointerKind::Touch : PointerKind::Mouse;
        if (e.kind == WindowEvent::PointerDown) input_.Push(InputEvent::Down(e.position, kind, e.pointer));
        else if (e.kind == WindowEvent::PointerUp) input_.Push(InputEvent::Up(e.position, kind, e.pointer));
        else input_.Push(InputEvent::Move(e.position, kind, e.pointer));
        break;
      }
      case WindowEvent::KeyDown: input_.Push(InputEvent::KeyDown(e.key)); break;
      case WindowEvent::KeyUp: input_.Push(InputEvent::KeyUp(e.key)); break;
      case WindowEvent::Minimized: break;
      case WindowEvent::WillEnterBackground: Tell(LifecycleEvent::WillEnterBackground); break;
      case WindowEvent::DidEnterBackground: Tell(LifecycleEvent::DidEnterBackground); break;
      case WindowEvent::WillEnterForeground: Tell(LifecycleEvent::WillEnterForeground); break;
      case WindowEvent::DidEnterForeground:
        // The size is brought up to date first, so the handler sees the current one.
        Screen::SetSize(width(), height());
        Tell(LifecycleEvent::DidEnterForeground);
        break;
      case WindowEvent::LowMemory: Tell(LifecycleEvent::LowMemory); break;
      case WindowEvent::Terminating:
        Tell(LifecycleEvent::Terminating);
        open = false;
        break;
    }
  }
  return open;
}

void Desktop::SetLifecycleAlarm(std::function<void(LifecycleEvent)> alarm) {
  if (!alarm) return window_->SetAppEventWatch(nullptr);
  // The watch owns the alarm and does not capture this, so it touches no Desktop state from the
  // system's thread. PumpEvents still tells the lifecycle handler separately.
  window_->SetAppEventWatch([alarm = std::move(alarm)](WindowEvent::Kind kind) {
    switch (kind) {
      case WindowEvent::WillEnterBackground: alarm(LifecycleEvent::WillEnterBackground); break;
      case WindowEvent::DidEnterBackground: alarm(LifecycleEvent::DidEnterBackground); break;
      case WindowEvent::WillEnterForeground: alarm(LifecycleEvent::WillEnterForeground); break;
      case WindowEvent::DidEnterForeground: alarm(LifecycleEvent::DidEnterForeground); break;
      case WindowEvent::LowMemory: alarm(LifecycleEvent::LowMemory); break;
      case WindowEvent::Terminating: alarm(LifecycleEvent::Terminating); break;
      default: break;
    }
  });
}

void Desktop::Detach(Runtime& runtime) {
  if (InputService* input = runtime.FindService<InputService>()) input->SetSource(nullptr);
}

bool Desktop::WaitWhileMinimized(int milliseconds) {
  if (!suspended()) return false;
  window_->Wait(milliseconds);
  // Asked again because the wait may have ended with the window back.
  return suspended();
}

bool Desktop::minimized() const { return window_->minimized(); }
bool Desktop::inBackground() const { return window_->inBackground(); }
bool Desktop::focused() const { return window_->focused(); }
void Desktop::ToggleFullscreen() {
  window_->ToggleFullscreen();
  Screen::SetSize(width(), height());
}

void Desktop::AddOverlay(std::unique_ptr<OverlayPass> pass) {
  // Null passes are dropped here, since DrawFrame uses each pass unchecked.
  if (pass) overlays_.push_back(std::move(pass));
}

void Desktop::DrawFrame(Runtime& runtime, bool withOverlays) {
  gl::Counter().Reset();
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  FrameTarget target{width(), height()};
  std::vector<WorldLayer> layers;
  for (auto& pass : overlays_) {
    if (!withOverlays) break;
    // Caught for each pass, so one that throws does not stop the others or the 3D view.
    try {
      pass->Prepare(runtime, target, layers);
    } catch (const std::exception& e) {
      Log::Error(std::string("overlay pass: ") + e.what());
    }
  }
  // When Begin returns false the scene is drawn straight into the window's framebuffer and there
  // is nothing to resolve.
  const bool multisampled = msaa_ && msaa_->Begin(width(), height());
  scene_->Draw(runtime, width(), height(), layers);
  // Resolved before the overlays draw, so they land on top of the finished 3D view in the window's
  // framebuffer.
  if (multisampled) msaa_->Resolve(0);
  for (auto& pass : overlays_) {
    if (!withOverlays) break;
    try {
      pass->Draw(runtime, target);
    } catch (const std::exception& e) {
      Log::Error(std::string("overlay pass: ") + e.what());
    }
  }
  // A driver error is a bug on our side; say so (a few times, not every frame) and carry on.
  for (GLenum e = gl::GetError(); e != GL_NO_ERROR; e = gl::GetError())
    if (reportedGlErrors_ < 5) {
      ++reportedGlErrors_;
      char code[16];
      std::snprintf(code, sizeof code, "0x%04x", unsigned(e));
      Log::Error(std::string("OpenGL error ") + code + " while drawing a frame");
    }
  const RenderStats& s = scene_->stats();
  // Draw calls and triangles come from the counter reset at the top, so they span the overlays as
  // well; the other figures are the scene renderer's own.
  stats_.drawCalls = gl::Counter().drawCalls;
  stats_.triangles = gl::Counter().triangles;
  stats_.meshInstances = s.meshInstances;
  stats_.particles = s.particles;
  stats_.shadowCasters = s.shadowCasters;
}

void Desktop::Present() { window_->Swap(); }

// Call before Present: after a swap the back buffer's contents are undefined.
GlImage Desktop::ReadPixels() const {
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::ReadBuffer(GL_BACK);
  return GlImage::ReadFramebuffer(width(), height());
}

bool Desktop::SaveScreenshot(const std::string& path, std::string* error) const { return ReadPixels().WritePng(path, error); }

IdImage Desktop::RenderIds(Runtime& runtime) { return scene_->DrawIds(runtime, width(), height()); }

// A case-sensitive search for part of the name: "llvmpipe (LLVM 15.0.6, 256 bits)" matches on its
// first word. Open uses the answer to choose the default sample count.
bool Desktop::softwareRenderer() const {
  const std::string& r = rendererName();
  for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
    if (r.find(name) != std::string::npos) return true;
  return false;
}

int Desktop::samples() const { return msaa_ && msaa_->samples() > 1 ? msaa_->samples() : 1; }

// Here a negative count means none; only Open reads it as a choice by renderer.
void Desktop::SetSamples(int samples) {
  if (samples > 1) msaa_ = std::make_unique<MultisampleTarget>(samples);
  else msaa_.reset();
}

int Desktop::width() const { return window_->drawableWidth(); }
int Desktop::height() const { return window_->drawableHeight(); }
const std::string& Desktop::rendererName() const { return window_->rendererName(); }

}  // namespace wb
