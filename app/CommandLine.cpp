/*
 * Turns the argument list into AppOptions in one pass from left to right. The value helpers throw
 * Refused at the first thing they cannot accept, and ParseCommandLine catches it and hands its
 * text back as the error. Options collect in a local object that is moved to the caller only after
 * the whole list has parsed, so a refused line or a request for help leaves the caller's options
 * untouched. A repeated flag replaces its earlier value, except --pref, whose settings add up in
 * order.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace wb {
namespace {

// Carries the finished message from a helper to the catch in ParseCommandLine; it does not leave
// this file.
struct Refused {
  std::string what;
};

// Both bounds are inclusive. The end check refuses trailing text: "60x" parses as 60 but stops at
// the x. Empty text and numbers too large for T come back as an error code, and from_chars skips
// no leading spaces or plus sign, so those are refused too.
template <class T>
T Integer(const std::string& flag, const std::string& text, T min, T max) {
  T v{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max)
    throw Refused{flag + ": expected an integer from " + std::to_string(min) + " to " + std::to_string(max) +
                  ", got '" + text + "'"};
  return v;
}

// from_chars also reads "inf" and "nan", hence the finite check; a NaN would slip through the
// comparisons with zero. With allowZero a picture can be asked for at 0 s, while a time limit of 0
// is refused.
double Seconds(const std::string& flag, const std::string& text, bool allowZero) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < 0 || (!allowZero && v == 0))
    throw Refused{flag + ": expected " + (allowZero ? "a number of seconds >= 0" : "a number of seconds > 0") +
                  ", got '" + text + "'"};
  return v;
}

// Only the first '=' and the first ':' after it separate, so the text may hold more of both:
// "Name=string:a:b=c" gives key "Name", kind "string" and value "a:b=c". An empty key is refused.
PrefSetting Pref(const std::string& text) {
  size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0) throw Refused{"--pref: expected KEY=int:N, KEY=float:X or KEY=string:TEXT, got '" + text + "'"};
  PrefSetting p;
  p.key = text.substr(0, eq);
  std::string typed = text.substr(eq + 1);
  size_t colon = typed.find(':');
  std::string kind = typed.substr(0, colon), value = colon == std::string::npos ? "" : typed.substr(colon + 1);
  // Without a colon, substr has put the whole text into kind. Clearing it sends "Name=string" to
  // the message about the missing kind instead of storing an empty string.
  if (colon == std::string::npos) kind.clear();
  const std::string flag = "--pref " + p.key;
  if (kind == "int") {
    p.value = Integer<int>(flag, value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  } else if (kind == "float") {
    // Parsed as a float from the start, so a number beyond its range, such as 1e39, is refused
    // here rather than narrowed to infinity later.
    float f = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), f);
    if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(f))
      throw Refused{flag + ": expected a finite number after float:, got '" + value + "'"};
    p.value = f;
  } else if (kind == "string") {
    p.value = value;
  } else {
    throw Refused{flag + ": the value needs a kind, int:, float: or string:, got '" + typed + "'"};
  }
  return p;
}

}  // namespace

// The result is a string literal, so the caller must not free it. Nothing ties this text to the
// flag chain in ParseCommandLine: a new option has to be added to both.
const char* Usage() {
  return "usage: wardlebow [options]\n"
         "\n"
         "Wardlebow: defend the castle gate with your bow. Drag to aim, release to shoot.\n"
         "\n"
         "  --help                 this text\n"
         "  --headless             no window and no sound; fixed 1/60 s frames, as fast as it goes\n"
         "  --frames N             stop after N frames\n"
         "  --max-seconds S        stop after S seconds of game time\n"
         "  --until STATE          stop once STATE is reached: a game state (MainMenu, GamePlay,\n"
         "                         GameOver, LevelComplete, ...), level:N (the stored level reaches N)\n"
         "                         or scene:NAME; exit code 1 when a limit stops the run first\n"
         "  --seed N               seed of the random numbers (default: from the clock)\n"
         "  --data-dir DIR         where progress and logs live\n"
         "                         (default: $XDG_DATA_HOME/wardlebow or ~/.local/share/wardlebow)\n"
         "  --content DIR          the game's content (levels, font): a folder or a content pack\n"
         "                         (default: the data folder beside the program)\n"
         "  --pref KEY=KIND:VALUE  store a progress value before the game starts; KIND is int,\n"
         "                         float or string (e.g. --pref Level=int:5); may be repeated\n"
         "  --remote-config FILE   remote configuration: a JSON object of key -> integer\n"
         "  --script FILE          play a script of timed commands (tap, press, drag, ...)\n"
         "  --autoplay             let the bot play\n"
         "  --autoplay-skill NAME  ... as a typical player, a perfect one (the default) or an\n"
         "                         idle one (presses through the menus, never shoots or buys);\n"
         "                         implies --autoplay\n"
         "  --dump-state FILE      at exit, write the game's state as one JSON object\n"
         "  --window WxH           screen size in pixels (headless default 720x1280)\n"
         "  --screenshot FILE      save a picture of the screen (PNG)\n"
         "  --screenshot-at S      ... at S seconds of game time (default: at the end)\n"
         "  --verbose              log every service call to stderr\n"
         "  --gles                 draw on an OpenGL ES 3.0 context, as on a phone\n"
         "\n"
         "Exit codes: 0 done, 1 --until not reached or a file could not be written, 2 bad command\n"
         "line, script or remote configuration.\n";
}

// The list must not include the program's name, since a bare word is refused. Parsing stops at the
// first --help or first error, whichever comes first, and arguments after it go unread. The error
// text is set only for ParseOutcome::Error.
ParseOutcome ParseCommandLine(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
  AppOptions o;
  try {
    for (size_t i = 0; i < args.size(); ++i) {
      std::string flag = args[i], value;
      bool hasInline = false;
      if (flag.starts_with("--")) {
        // Splits at the first '=' only, so "--pref=Level=int:5" gives the flag "--pref" and the
        // value "Level=int:5". hasInline is kept apart from value because "--until=" does give a
        // value, an empty one.
        if (size_t eq = flag.find('='); eq != std::string::npos) {
          value = flag.substr(eq + 1);
          flag = flag.substr(0, eq);
          hasInline = true;
        }
      }
      // Takes the following argument whatever it looks like, which lets "--seed -5" work. Without
      // an inline value each call moves i forward, so a branch must call it just once.
      auto next = [&]() -> std::string {
        if (hasInline) return value;
        if (i + 1 >= args.size()) throw Refused{flag + ": missing value"};
        return args[++i];
      };
      // Refuses "--headless=no", which would otherwise switch the option on.
      auto noValue = [&] {
        if (hasInline) throw Refused{flag + ": takes no value"};
      };
      if (flag == "--help" || flag == "-h") {
        noValue();
        return ParseOutcome::Help;
      } else if (flag == "--headless") {
        noValue();
        o.headless = true;
      } else if (flag == "--autoplay") {
        noValue();
        o.autoplay = true;
      } else if (flag == "--autoplay-skill") {
        std::string v = next();
        if (v != "typical" && v != "perfect" && v != "idle")
          throw Refused{"--autoplay-skill: expected typical, perfect or idle, got '" + v + "'"};
        o.autoplay = true;
        o.autoplaySkill = v;
      } else if (flag == "--verbose") {
        noValue();
        o.verbose = true;
      } else if (flag == "--gles") {
        noValue();
        o.gles = true;
      } else if (flag == "--frames") {
        // Zero is allowed and differs from an unset limit: the run then stops before its first
        // frame.
        o.frames = Integer<long long>(flag, next(), 0, std::numeric_limits<long long>::max());
      } else if (flag == "--seed") {
        o.seed = Integer<int>(flag, next(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
      } else if (flag == "--max-seconds") {
        o.maxSeconds = Seconds(flag, next(), false);
      } else if (flag == "--screenshot-at") {
        o.screenshotAt = Seconds(flag, next(), true);
      } else if (flag == "--pref") {
        o.prefs.push_back(Pref(next()));
      } else if (flag == "--window") {
        std::string v = next();
        // The second half is everything after the first 'x', so "540x960x2" fails on "960x2". The
        // lower bound of 64 keeps a given size distinct from 0, which stands for no size given.
        size_t x = v.find('x');
        if (x == std::string::npos) throw Refused{"--window: expected WIDTHxHEIGHT, e.g. 540x960, got '" + v + "'"};
        o.windowWidth = Integer<int>("--window width", v.substr(0, x), 64, 16384);
        o.windowHeight = Integer<int>("--window height", v.substr(x + 1), 64, 16384);
      } else if (flag == "--data-dir" || flag == "--content" || flag == "--dump-state" || flag == "--script" || flag == "--remote-config" ||
                 flag == "--until" || flag == "--screenshot") {
        std::string v = next();
        // An empty string in AppOptions means the option was not given, so letting "--until="
        // through would silently drop it.
        if (v.empty()) throw Refused{flag + ": missing value"};
        // The last else stands for --screenshot. A flag added to the condition above needs its own
        // branch before it, or its value ends up as the picture's path.
        if (flag == "--data-dir") o.dataDir = v;
        else if (flag == "--content") o.content = v;
        else if (flag == "--dump-state") o.dumpState = v;
        else if (flag == "--script") o.script = v;
        else if (flag == "--remote-config") o.remoteConfig = v;
        else if (flag == "--until") o.until = v;
        else o.screenshot = v;
      } else if (flag.starts_with("-")) {
        // Names the flag without its inline value: "--foo=1" is reported as '--foo'.
        throw Refused{"unknown option '" + flag + "'"};
      } else {
        throw Refused{"unexpected argument '" + flag + "'"};
      }
    }
  } catch (const Refused& r) {
    error = r.what;
    return ParseOutcome::Error;
  }
  out = std::move(o);
  return ParseOutcome::Run;
}

}  // namespace wb
