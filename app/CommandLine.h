#pragma once
// The command line of `wardlebow`: parsed into AppOptions, or refused with a message that names
// the flag (the caller prints it with the usage hint and exits with code 2).

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace wb {

struct PrefSetting {
  std::string key;
  std::variant<int, float, std::string> value;
};

struct AppOptions {
  bool headless = false;
  std::optional<long long> frames;       // stop after this many frames
  std::optional<int> seed;               // none: seeded from the clock
  std::string dataDir;                   // "" = the user data directory
  std::string content;                   // --content: the game's content (a folder or a pack); "" = beside the program
  std::vector<PrefSetting> prefs;        // written to the store before the first scene, in order
  std::string dumpState;                 // state dump file written at exit; "" = none
  std::string script;                    // --script FILE
  std::string remoteConfig;              // --remote-config FILE
  std::string until;                     // a state name, "level:N" or "scene:NAME"; "" = none
  std::optional<double> maxSeconds;      // stop after this much simulated time
  bool autoplay = false;
  std::string autoplaySkill;             // --autoplay-skill: "typical" or "perfect"; "" = the bot's default
  int windowWidth = 0, windowHeight = 0;  // --window WxH, pixels; 0 = the front-end's default
  std::string screenshot;                // --screenshot FILE
  std::optional<double> screenshotAt;    // seconds; none = at the end of the run
  bool verbose = false;                  // info lines (service calls) on stderr
  bool gles = false;                     // --gles: an OpenGL ES 3.0 context, as on a phone
};

enum class ParseOutcome { Run, Help, Error };

ParseOutcome ParseCommandLine(const std::vector<std::string>& args, AppOptions& out, std::string& error);
const char* Usage();  // the --help text

}  // namespace wb
