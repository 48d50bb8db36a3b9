/*
 * Turns a folder of level files into the set of levels the game plays, with a built-in level in
 * the slot of a file that fails to load. Both Load overloads end in LoadFrom, which reads the
 * catalogue first and then passes each file it names to LoadOne. Problems from all steps gather in
 * one list that travels with the result.
 */
#include "content/LevelCatalogue.h"

#include "platform/Log.h"
#include "platform/Resources.h"

namespace wb {

namespace {
void Report(const std::vector<LevelProblem>& problems, size_t from) {
  for (size_t i = from; i < problems.size(); ++i) Log::Error("level data: " + problems[i].text());
}

LevelData LoadOne(const std::string& dir, const std::string& file, bool bonus, std::vector<LevelProblem>& problems,
                  const ResourceReader* content) {
  LevelData level;
  // Marks where this file's problems will begin. With 3 entries already in the list, Report starts
  // at index 3 and does not log the earlier ones again.
  size_t before = problems.size();
  if (!LevelValidator::LoadLevel(dir + "/" + file, level, problems, content)) {
    Report(problems, before);
    // Replaces the whole record, so nothing half-read survives, and the name tells which file is
    // absent.
    level = LevelCatalogue::Fallback(bonus);
    level.name += " (in place of " + file + ")";
  }
  return level;
}
}  // namespace

std::string LevelCatalogue::DefaultDirectory() { return std::string(WB_SOURCE_DIR) + "/content/levels"; }

namespace {
LevelCatalogue LoadFrom(const std::string& dir, const ResourceReader* content) {
  LevelCatalogue out;
  LevelCatalogueData files;
  if (!LevelValidator::LoadCatalogue(dir + "/catalogue.json", files, out.problems, content)) {
    Report(out.problems, 0);
    // Without a catalogue there are no names to load, so one level goes into each of the three
    // places and neither list is left empty.
    out.Levels.push_back(LevelCatalogue::Fallback());
    out.ReserveLevel = LevelCatalogue::Fallback();
    out.BonusLevel.push_back(LevelCatalogue::Fallback(true));
    return out;
  }
  for (const std::string& f : files.Levels) out.Levels.push_back(LoadOne(dir, f, false, out.problems, content));
  for (const std::string& f : files.BonusLevel) out.BonusLevel.push_back(LoadOne(dir, f, true, out.problems, content));
  out.ReserveLevel = LoadOne(dir, files.ReserveLevel, false, out.problems, content);
  return out;
}
}  // namespace

LevelCatalogue LevelCatalogue::Load(const std::string& dir) { return LoadFrom(dir, nullptr); }
LevelCatalogue LevelCatalogue::Load(const ResourceReader& content, const std::string& folder) { return LoadFrom(folder, &content); }

LevelCatalogue LevelCatalogue::LoadInstalled() {
  if (const ResourceReader* content = ResourceReader::Installed()) return Load(*content);
  return Load(DefaultDirectory());
}

LevelData LevelCatalogue::Fallback(bool bonus) {
  LevelData d;
  d.name = bonus ? "Fallback Bonus Level" : "Fallback Level";
  d.DirectStart = true;
  d.BonusLevel = bonus;
  d.ShowTimer = bonus;
  d.PlayerPosition = {{0, 6.5f, -2.5f}, {12, 0, 0}};
  d.points = {{"spawnL", {-3, 0, 23}, {0, 180, 0}}, {"spawnR", {3, 0, 23}, {0, 180, 0}},
              {"gateL", {-1.2f, 0, 1.5f}, {}},      {"gateR", {1.2f, 0, 1.5f}, {}}};
  d.paths = {LevelPath{{{0, 0, 0}, {0, 0, 27}}}};
  d.WaveInBetweenDelay = 1.5f;
  d.WaveDelay = 4;
  LevelWave wave;
  wave.SpawnPoints = {"spawnL", "spawnR"};
  wave.GatesDirection = {"gateL", "gateR"};
  wave.Enemies = std::vector<LevelEnemy>(4, LevelEnemy{1, false, 0});
  d.EnemiesInformation = {wave, wave};
  // Matches the waves above: 2 waves of 4 enemies make 8. Change one and the other must follow.
  d.totalEnemiesToKill = 8;
  if (bonus) {
    d.EnemiesInformation.clear();
    d.DirectStart = false;
    d.totalEnemiesToKill = 1;
    d.coinTargets = {{{-4, 1.6f, 14}}, {{0, 2.2f, 17}}, {{4, 1.6f, 14}}};
    d.chests = {{{0, 0, 16}, {0, 180, 0}}};
  }
  return d;
}

}  // namespace wb
