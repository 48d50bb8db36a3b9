/*
 * Turns calls into a queue of steps that Poll plays back as input events. The cursor runs ahead of
 * playback: it holds where the pointer will be once the queue is done, so later relative moves
 * start from there.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "platform/input/KeyNames.h"

namespace wb {

void ScriptedInput::PointerDown(Vector2 screen) {
  cursor_ = screen;
  Queue(InputEvent::Down(screen, kind));
}

void ScriptedInput::PointerMove(Vector2 screen) {
  cursor_ = screen;
  Queue(InputEvent::Move(screen, kind));
}

void ScriptedInput::PointerMoveBy(Vector2 delta) { PointerMove(cursor_ + delta); }

void ScriptedInput::PointerUp() { Queue(InputEvent::Up(cursor_, kind)); }

void ScriptedInput::Tap(Vector2 screen) {
  PointerDown(screen);
  PointerUp();
}

void ScriptedInput::Drag(Vector2 delta, int frames) {
  Step s;
  // At least 1, because Poll takes 0 frames to mean a plain event.
  s.frames = std::max(1, frames);
  s.from = cursor_;
  s.delta = delta;
  steps_.push_back(s);
  cursor_ = cursor_ + delta;
}

// A bad name stops at KeyDown, so it is logged once.
bool ScriptedInput::Key(std::string_view name) { return KeyDown(name) && KeyUp(name); }

bool ScriptedInput::KeyDown(std::string_view name) {
  if (KeyNames::Code(name) < 0) {
    Log::Error("scripted input: '" + std::string(name) + "' is not a key name");
    return false;
  }
  Queue(InputEvent::KeyDown(std::string(name)));
  return true;
}

bool ScriptedInput::KeyUp(std::string_view name) {
  if (KeyNames::Code(name) < 0) {
    Log::Error("scripted input: '" + std::string(name) + "' is not a key name");
    return false;
  }
  Queue(InputEvent::KeyUp(std::string(name)));
  return true;
}

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
  while (!steps_.empty()) {
    Step& s = steps_.front();
    if (s.frames == 0) {
      out.push_back(std::move(s.event));
      steps_.pop_front();
      continue;
    }
    // A drag of 30 pixels over 3 frames from x = 10 gives 20, 30 and 40 in three polls. The last
    // share falls through, so steps queued behind the drag start in that same poll.
    ++s.done;
    // Each share lands on the exact fraction of the whole, so rounding never drifts the end point.
    out.push_back(InputEvent::Move(s.from + s.delta * (float(s.done) / float(s.frames)), kind));
    if (s.done < s.frames) return;  // the rest waits for the next frame
    steps_.pop_front();
  }
}

}  // namespace wb
