#pragma once
// App: one run of `wardlebow`. Opens the data directory (error log, progress store, service
// files), writes the command line's progress values, lets the game register its scenes, then
// runs frames until a limit, a reached --until state, a quit or a signal, and writes the state
// dump. Bad input files (script, remote configuration) are refused before anything is touched.

#include "app/CommandLine.h"

namespace wb {

class App {
 public:
  static constexpr const char* kPlaceholderScene = "Placeholder";  // runs while the game has no scenes
  // Real time the physics catch-up may take in one frame, about half a 60 Hz frame.
  static constexpr float kRealTimeStepSeconds = 0.008f;

  explicit App(AppOptions options) : options_(std::move(options)) {}
  int Run();  // the process's exit code: 0, 1 (--until not reached, dump not written), 2 (bad input)

 private:
  AppOptions options_;
};

}  // namespace wb
