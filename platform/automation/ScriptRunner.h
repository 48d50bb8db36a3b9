#pragma once
// ScriptRunner: plays a Script into a ScriptSink, one frame at a time. The app's sink feeds the
// scripted input source and the local services; tests use a recording sink.

#include <string>
#include <vector>

#include "platform/automation/Script.h"

namespace wb {

// Where script commands land. The three that can fail return "" when done, else why not.
class ScriptSink {
 public:
  virtual ~ScriptSink() = default;
  virtual Vector2 ScreenCentre() = 0;            // where a tap without a point lands
  virtual void PointerDown(Vector2 screen) = 0;  // screen pixels
  virtual void PointerMove(Vector2 delta) = 0;   // screen pixels moved this frame
  virtual void PointerUp() = 0;
  virtual std::string Press(const std::string& elementName) = 0;
  virtual std::string KeyDown(const std::string& keyName) = 0;  // released by KeyUp the next frame
  virtual void KeyUp(const std::string& keyName) = 0;
  virtual std::string Aim(Vector3 worldPoint) = 0;
  virtual void Video(VideoAnswer answer) = 0;
  virtual void Network(bool on) = 0;
  virtual void Pause(bool paused) = 0;           // the application going to / back from the background
  virtual void Quit() = 0;
};

class ScriptRunner {
 public:
  ScriptRunner(Script script, ScriptSink& sink);

  // Call once before each frame with the frame's start time and length (seconds of simulated
  // time). Releases the taps and keys pressed last frame, runs every command due by `now`, and moves the pointer
  // by this frame's share of each drag in progress.
  void Advance(double now, double frameSeconds);
  bool done() const;                       // every command run, no tap, key or drag in progress
  int failures() const { return failures_; }  // commands that could not be carried out (logged)
  const std::string& firstFailure() const { return firstFailure_; }  // "script line N: press: why"; "" for none

 private:
  struct Drag {
    Vector2 delta;
    double start, seconds, fractionDone;
  };
  void Run(const ScriptCommand& c);
  void Fail(const ScriptCommand& c, const std::string& why);

  Script script_;
  ScriptSink& sink_;
  size_t next_ = 0;
  bool releaseTap_ = false;
  std::vector<std::string> releaseKeys_;
  std::vector<Drag> drags_;
  int failures_ = 0;
  std::string firstFailure_;
};

}  // namespace wb
