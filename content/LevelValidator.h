#pragma once
// Checks level and catalogue files before anything is built from them. Every fault names the
// file, the field (a path such as "EnemiesInformation[2].SpawnPoints[0]") and what is wrong, so a
// level author can fix it without reading code. Nothing here throws; a bad file is a result.

#include <string>
#include <vector>

#include "content/LevelData.h"

namespace wb {

class ResourceReader;

struct LevelProblem {
  std::string file;   // as given to the loader
  std::string field;  // "" when the fault is the whole file
  std::string fault;
  std::string text() const;  // "file: field: fault"
};

class LevelValidator {
 public:
  static constexpr int kEnemyKinds = 32;  // enemy kind values 0..31

  // ---- level files ----
  // Reads, parses and checks one level file; true (and `out` filled) when it can be played. With
  // `content`, `path` is a name inside it (ResourceReader), else a file.
  static bool LoadLevel(const std::string& path, LevelData& out, std::vector<LevelProblem>& problems,
                        const ResourceReader* content = nullptr);
  // The same for a parsed document; `file` only labels the problems.
  static bool CheckLevel(const Json& doc, const std::string& file, LevelData& out, std::vector<LevelProblem>& problems);
  // The checks on a record that made it through reading (also used on levels built in code).
  static bool CheckLevelData(const LevelData& level, const std::string& file, std::vector<LevelProblem>& problems);

  // ---- catalogue files ----
  static bool LoadCatalogue(const std::string& path, LevelCatalogueData& out, std::vector<LevelProblem>& problems,
                            const ResourceReader* content = nullptr);

  // Fields a document has that its record does not know (a misspelt "SpawnPoint" would otherwise
  // be silently ignored and the default used).
  static void UnknownFields(const Json& doc, const Json& schema, const std::string& path, const std::string& file,
                            std::vector<LevelProblem>& problems);
};

}  // namespace wb
