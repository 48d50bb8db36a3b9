/*
 * Builds the level templates once for each runtime and copies the finished lists into a
 * LevelManager; until Get has run, FillLevelManager has nothing to hand over.
 */
#include "content/LevelTemplates.h"

#include "core/LevelManager.h"

namespace wb {

LevelTemplates& LevelTemplates::Get(const LevelTemplateBuilder::EnemyMaker& makeEnemy, const std::string& dir) {
  Runtime& rt = Runtime::Current();
  LevelTemplates& store = rt.Service<LevelTemplates>();
  if (store.built_) return store;
  // Set before the build starts, so a later call returns the store as it stands and its makeEnemy
  // and dir have no effect.
  store.built_ = true;
  LevelCatalogue cat = dir.empty() ? LevelCatalogue::LoadInstalled() : LevelCatalogue::Load(dir);
  store.problems = cat.problems;
  ScopedBuildTarget target(rt.templates());
  for (const LevelData& d : cat.Levels) store.Levels.push_back(&LevelTemplateBuilder::Build(d, makeEnemy));
  for (const LevelData& d : cat.BonusLevel) store.BonusLevel.push_back(&LevelTemplateBuilder::Build(d, makeEnemy));
  store.ReserveLevel = &LevelTemplateBuilder::Build(cat.ReserveLevel, makeEnemy);
  return store;
}

void LevelTemplates::FillLevelManager(LevelManager& manager) const {
  manager.Levels = Levels;
  manager.BonusLevel = BonusLevel;
  manager.ReserveLevel = ReserveLevel;
}

}  // namespace wb
