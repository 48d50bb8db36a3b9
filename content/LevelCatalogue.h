#pragma once
// The level files of the game, read and checked once at start-up. A file that is missing or bad
// is reported (file, field, fault) and its slot gets the built-in fallback level, so catalogue
// positions, and with them the player's stored level order, stay what they were.

#include <string>
#include <vector>

#include "content/LevelData.h"
#include "content/LevelValidator.h"

namespace wb {

class ResourceReader;

struct LevelCatalogue {
  std::vector<LevelData> Levels;      // normal catalogue, in catalogue order
  std::vector<LevelData> BonusLevel;  // bonus catalogue
  LevelData ReserveLevel;
  std::vector<LevelProblem> problems;  // everything that was wrong, already logged

  // Reads `dir`/catalogue.json and every file it names (relative to `dir`).
  static LevelCatalogue Load(const std::string& dir);
  // The same from the game's content: `folder`/catalogue.json inside it.
  static LevelCatalogue Load(const ResourceReader& content, const std::string& folder = kFolder);
  // The installed content's levels (the app installs it), else the source tree's (tests).
  static LevelCatalogue LoadInstalled();
  static std::string DefaultDirectory();  // content/levels of this build's source tree
  static constexpr const char* kFolder = "levels";  // the levels' folder in the game's content
  // A plain, playable level built in code: a straight road and two waves of foot soldiers.
  static LevelData Fallback(bool bonus = false);
};

}  // namespace wb
