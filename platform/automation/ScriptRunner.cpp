/*
 * Plays a parsed script into a sink as simulated time advances. Each Advance first lets go of last
 * frame's tap and keys, then runs the commands that have come due, then moves the running drags.
 * Failures are counted and logged, and the script carries on.
 */
#include "platform/automation/ScriptRunner.h"

#include <algorithm>
#include <exception>

#include "platform/Log.h"

namespace wb {
namespace {
// Frame starts are sums of float frame lengths; this keeps "at 1.5" from slipping a frame late.
constexpr double kTimeSlack = 1e-6;
// Indexed by the value of ScriptOp in Fail, so the order must match that enum.
const char* const kOpNames[] = {"tap", "press", "down", "drag", "up", "key", "video", "network", "aim", "pause", "resume", "quit"};
}  // namespace

ScriptRunner::ScriptRunner(Script script, ScriptSink& sink) : script_(std::move(script)), sink_(sink) {}

bool ScriptRunner::done() const {
  return next_ >= script_.commands().size() && !releaseTap_ && releaseKeys_.empty() && drags_.empty();
}

void ScriptRunner::Fail(const ScriptCommand& c, const std::string& why) {
  ++failures_;
  const std::string message = "script line " + std::to_string(c.line) + ": " + kOpNames[int(c.op)] + ": " + why;
  if (firstFailure_.empty()) firstFailure_ = message;
  Log::Error(message);
}

void ScriptRunner::Advance(double now, double frameSeconds) {
  if (releaseTap_) {
    releaseTap_ = false;
    sink_.PointerUp();
  }
  std::vector<std::string> keys;
  // Taking the list out first keeps keys pressed by this frame's commands held until the next
  // call.
  keys.swap(releaseKeys_);
  for (const std::string& k : keys) sink_.KeyUp(k);
  const auto& commands = script_.commands();
  while (next_ < commands.size() && commands[next_].time <= now + kTimeSlack) {
    // The index moves on before the command runs, so a command that throws is not tried again.
    const ScriptCommand& c = commands[next_++];
    try {
      Run(c);
    } catch (const std::exception& e) {
      Fail(c, e.what());
    }
  }
  const double frameEnd = now + frameSeconds;
  for (Drag& d : drags_) {
    // A drag from 1.0 lasting 0.5 s has done 0.2 of its way when a frame ends at 1.1. Sending only
    // the difference from fractionDone makes the moves add up to the whole delta.
    double fraction = d.seconds <= 0 ? 1.0 : std::clamp((frameEnd - d.start) / d.seconds, 0.0, 1.0);
    if (fraction > d.fractionDone) {
      sink_.PointerMove(d.delta * float(fraction - d.fractionDone));
      d.fractionDone = fraction;
    }
  }
  drags_.erase(std::remove_if(drags_.begin(), drags_.end(), [](const Drag& d) { return d.fractionDone >= 1.0; }),
               drags_.end());
}

void ScriptRunner::Run(const ScriptCommand& c) {
  std::string why;
  switch (c.op) {
    case ScriptOp::Tap:
      sink_.PointerDown(c.point ? *c.point : sink_.ScreenCentre());
      releaseTap_ = true;
      break;
    case ScriptOp::Press: why = sink_.Press(c.name); break;
    case ScriptOp::Down: sink_.PointerDown(*c.point); break;
    case ScriptOp::Drag: drags_.push_back({c.delta, c.time, c.seconds, 0.0}); break;
    case ScriptOp::Up: sink_.PointerUp(); break;
    case ScriptOp::Key:
      why = sink_.KeyDown(c.name);
      // A key the sink refused was not pressed, so no release is queued for it.
      if (why.empty()) releaseKeys_.push_back(c.name);
      break;
    case ScriptOp::Video: sink_.Video(c.video); break;
    case ScriptOp::Network: sink_.Network(c.on); break;
    case ScriptOp::Aim: why = sink_.Aim(c.target); break;
    case ScriptOp::Pause: sink_.Pause(true); break;
    case ScriptOp::Resume: sink_.Pause(false); break;
    case ScriptOp::Quit: sink_.Quit(); break;
  }
  if (!why.empty()) Fail(c, why);
}

}  // namespace wb
