#pragma once
// Script: the --script file. One command per line, run at a time in seconds of simulated time
// (frames × frame length; the game's time scale does not slow it):
//
//   at 1.5 tap            # "at T" runs the command at T seconds and moves the cursor there
//   tap 540 960           # a bare command runs at the cursor
//   wait 2                # moves the cursor on by 2 s
//   drag 120 -40 0.5      # a drag with a length moves the cursor past its end
//
// Commands:  tap [X Y] · press NAME · down X Y · drag DX DY [SECONDS] · up · key NAME ·
//            video watch|close|unavailable|available · network on|off · aim X Y Z ·
//            pause · resume · quit · wait S.   '#' starts a comment.
// Points are screen pixels from the bottom-left corner, y up; a tap without a point taps the
// centre of the screen. NAME (press, key) is the rest of the line: "press Retry Button",
// "key left shift". A key is pressed for one frame.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace wb {

enum class ScriptOp { Tap, Press, Down, Drag, Up, Key, Video, Network, Aim, Pause, Resume, Quit };
enum class VideoAnswer { Watch, Close, Unavailable, Available };

struct ScriptCommand {
  ScriptOp op = ScriptOp::Tap;
  double time = 0;                 // seconds of simulated time at which it runs
  int line = 0;                    // 1-based line of the file, for messages
  std::optional<Vector2> point;    // tap (optional), down: screen pixels
  Vector2 delta;                   // drag: screen pixels in all
  double seconds = 0;              // drag: spread over this long; 0 = in one frame
  Vector3 target;                  // aim: a world point
  std::string name;                // press: element name; key: key name
  VideoAnswer video = VideoAnswer::Watch;
  bool on = true;                  // network
};

class Script {
 public:
  // Parses the text; on failure returns false with "<source>:<line>: <what is wrong>" in *error
  // and leaves `out` unchanged. Commands come out ordered by time (lines in order at equal times).
  static bool Parse(std::string_view text, Script& out, std::string* error, std::string_view source = "script");
  static bool Load(const std::string& path, Script& out, std::string* error);  // source = path

  const std::vector<ScriptCommand>& commands() const { return commands_; }
  bool empty() const { return commands_.empty(); }

 private:
  std::vector<ScriptCommand> commands_;
};

}  // namespace wb
