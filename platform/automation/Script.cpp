/*
 * Turns script text into a list of timed commands. Parse walks the lines with a time cursor that
 * "at", "wait" and timed drags move on, and ParseCommand checks one command and fills its
 * ScriptCommand. A fault anywhere is thrown as a LineError, which Parse turns into a message with
 * source and line number. The result replaces the caller's script only after the whole text has
 * parsed.
 */
#include "platform/automation/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/input/KeyNames.h"
#include "platform/Log.h"

namespace wb {
namespace {

// Carries a message without its place in the file; Parse catches it and adds the source and line.
struct LineError {
  std::string what;
};

// The returned views point into `s` and copy nothing. Parse depends on this when it measures the
// distance between tokens to cut out a name with spaces.
std::vector<std::string_view> Split(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    size_t j = i;
    while (j < s.size() && !std::isspace(static_cast<unsigned char>(s[j]))) ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

double Number(std::string_view token, std::string_view what) {
  double v = 0;
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
  // The whole token must be used up, so "1.5x" fails, and "inf" and "nan" are refused although
  // from_chars can read them.
  if (ec != std::errc() || end != token.data() + token.size() || !std::isfinite(v))
    throw LineError{std::string(what) + ": '" + std::string(token) + "' is not a number"};
  return v;
}

double Seconds(std::string_view token, std::string_view what) {
  double v = Number(token, what);
  if (v < 0) throw LineError{std::string(what) + ": seconds cannot be negative"};
  return v;
}

void Arity(const std::vector<std::string_view>& args, size_t min, size_t max, std::string_view usage) {
  if (args.size() < min || args.size() > max) throw LineError{"usage: " + std::string(usage)};
}

// Parses one command (without its "at T" prefix). Returns the time the command occupies.
double ParseCommand(std::string_view verb, const std::vector<std::string_view>& args, std::string_view rest,
                    ScriptCommand& c) {
  if (verb == "tap") {
    c.op = ScriptOp::Tap;
    // A tap takes no coordinates or both. With none, the point stays unset and the runner asks the
    // sink for the screen centre.
    if (args.size() == 1 || args.size() > 2) throw LineError{"usage: tap [X Y]"};
    if (args.size() == 2) c.point = Vector2{float(Number(args[0], "tap X")), float(Number(args[1], "tap Y"))};
  } else if (verb == "press") {
    c.op = ScriptOp::Press;
    if (rest.empty()) throw LineError{"usage: press NAME"};
    c.name = std::string(rest);
  } else if (verb == "down") {
    c.op = ScriptOp::Down;
    Arity(args, 2, 2, "down X Y");
    c.point = Vector2{float(Number(args[0], "down X")), float(Number(args[1], "down Y"))};
  } else if (verb == "drag") {
    c.op = ScriptOp::Drag;
    Arity(args, 2, 3, "drag DX DY [SECONDS]");
    c.delta = Vector2{float(Number(args[0], "drag DX")), float(Number(args[1], "drag DY"))};
    if (args.size() == 3) c.seconds = Seconds(args[2], "drag SECONDS");
    // The other commands take no script time. A drag returns its length so that the next bare
    // command runs after it ends.
    return c.seconds;
  } else if (verb == "up") {
    c.op = ScriptOp::Up;
    Arity(args, 0, 0, "up");
  } else if (verb == "key") {
    c.op = ScriptOp::Key;
    if (rest.empty()) throw LineError{"usage: key NAME"};
    c.name = std::string(rest);
    // Key names are checked while parsing, so a misspelt one fails before the run starts; a press
    // name is looked up by the sink when it runs.
    if (KeyNames::Code(c.name) < 0)
      throw LineError{"key: '" + c.name + "' is not a key name (lower case: a, 1, space, escape, left shift, f1, ...)"};
  } else if (verb == "video") {
    c.op = ScriptOp::Video;
    Arity(args, 1, 1, "video watch|close|unavailable|available");
    if (args[0] == "watch") c.video = VideoAnswer::Watch;
    else if (args[0] == "close") c.video = VideoAnswer::Close;
    else if (args[0] == "unavailable") c.video = VideoAnswer::Unavailable;
    else if (args[0] == "available") c.video = VideoAnswer::Available;
    else throw LineError{"video: expected watch, close, unavailable or available, got '" + std::string(args[0]) + "'"};
  } else if (verb == "network") {
    c.op = ScriptOp::Network;
    Arity(args, 1, 1, "network on|off");
    if (args[0] == "on") c.on = true;
    else if (args[0] == "off") c.on = false;
    else throw LineError{"network: expected on or off, got '" + std::string(args[0]) + "'"};
  } else if (verb == "aim") {
    c.op = ScriptOp::Aim;
    Arity(args, 3, 3, "aim X Y Z");
    c.target = Vector3{float(Number(args[0], "aim X")), float(Number(args[1], "aim Y")), float(Number(args[2], "aim Z"))};
  } else if (verb == "pause") {
    c.op = ScriptOp::Pause;
    Arity(args, 0, 0, "pause");
  } else if (verb == "resume") {
    c.op = ScriptOp::Resume;
    Arity(args, 0, 0, "resume");
  } else if (verb == "quit") {
    c.op = ScriptOp::Quit;
    Arity(args, 0, 0, "quit");
  } else {
    throw LineError{"unknown command '" + std::string(verb) + "'"};
  }
  return 0;
}

}  // namespace

bool Script::Parse(std::string_view text, Script& out, std::string* error, std::string_view source) {
  std::vector<ScriptCommand> commands;
  double cursor = 0;
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // The cut comes before splitting, so a '#' inside a name also starts a comment.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> tokens = Split(line);
    if (tokens.empty()) continue;
    try {
      size_t first = 0;
      if (tokens[0] == "at") {
        if (tokens.size() < 3) throw LineError{"usage: at SECONDS COMMAND ..."};
        // A time up to 1e-9 below the cursor still passes, because summed waits round: three waits
        // of 0.1 put the cursor just above 0.3, and "at 0.3" must be accepted there.
        const double at = Seconds(tokens[1], "at");
        // Scripts run forwards: an earlier time would quietly reorder the commands before it.
        if (at < cursor - 1e-9) {
          char message[128];
          std::snprintf(message, sizeof message, "at %s is earlier than the script's cursor (%g s): scripts run forwards",
                        std::string(tokens[1]).c_str(), cursor);
          throw LineError{message};
        }
        cursor = at;
        first = 2;
      }
      std::string_view verb = tokens[first];
      std::vector<std::string_view> args(tokens.begin() + long(first) + 1, tokens.end());
      // A wait moves the cursor and adds no command. "at 3 wait 2" leaves the cursor at 5.
      if (verb == "wait") {
        Arity(args, 1, 1, "wait SECONDS");
        cursor += Seconds(args[0], "wait");
        continue;
      }
      // The rest of the line after the verb, trimmed, for names that may hold spaces.
      std::string_view rest;
      // Cut from the line itself rather than joined from tokens, so the spacing inside a name
      // stays as written.
      if (!args.empty()) rest = line.substr(size_t(args.front().data() - line.data()),
                                            size_t(args.back().data() + args.back().size() - args.front().data()));
      ScriptCommand c;
      c.time = cursor;
      c.line = lineNo;
      // The command keeps the time from before this addition: "at 1.5 drag 120 -40 0.5" runs at
      // 1.5 and leaves the cursor at 2.
      cursor += ParseCommand(verb, args, rest, c);
      commands.push_back(std::move(c));
    } catch (const LineError& e) {
      // The fault quotes the line's own text: keep it short and printable.
      if (error) *error = std::string(source) + ":" + std::to_string(lineNo) + ": " + Log::Excerpt(e.what, 160);
      return false;
    }
  }
  std::stable_sort(commands.begin(), commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
  out.commands_ = std::move(commands);
  return true;
}

bool Script::Load(const std::string& path, Script& out, std::string* error) {
  // Binary mode leaves a carriage return at the end of Windows lines; Split treats it as white
  // space, so it does no harm.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot read (" + std::strerror(errno) + ")";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), out, error, path);
}

}  // namespace wb
