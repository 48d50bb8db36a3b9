#pragma once
// FrontEnd: what the app's loop drives each frame: the window and its events, the frame's length,
// drawing and screenshots. HeadlessFrontEnd has no window; the desktop front-end (SDL and
// OpenGL) plugs in here.

#include <optional>
#include <string>

namespace wb {

class Runtime;

struct FrontEndOptions {
  int width = 0, height = 0;            // window size, pixels; 0 = the front-end's default
  std::string screenshot;               // PNG to write; "" = none
  std::optional<double> screenshotAt;   // seconds of game time; none = at the end of the run
  bool gles = false;                    // an OpenGL ES 3.0 context
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  virtual bool PumpEvents(Runtime& runtime) = 0;  // false: the player closed the window
  virtual void RunFrame(Runtime& runtime) = 0;    // one frame of the runtime
  virtual void Present(Runtime& runtime) = 0;     // draw; take a screenshot that has come due
  virtual bool Finish(Runtime& runtime) = 0;      // end of the run: a screenshot still owed is taken; false when one could not be written
  virtual double NextFrameSeconds(Runtime& runtime) = 0;  // the expected length of the next frame
  virtual bool ScreenshotTaken() const { return false; }  // the asked picture is written (or failed)
};

}  // namespace wb
