#pragma once
// The three scenes, built in code: the start-up screen (with the ads object kept across loads),
// "GamePlay" where every level is played, and "LoadingScene" between two gameplay loads.

#include <string>

namespace wb {

class Runtime;

struct Scenes {
  static inline const std::string Startup = "Startup";
  static inline const std::string GamePlay = "GamePlay";
  static inline const std::string LoadingScene = "LoadingScene";

  static void Register(Runtime& runtime);  // all three; a background load builds one step a frame
};

}  // namespace wb
