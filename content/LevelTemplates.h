#pragma once
// LevelTemplates: the level catalogue as templates, built once per runtime from the shipped level
// files into the template store and handed to every gameplay load's LevelManager. Keeping them
// for the runtime's life is what keeps the catalogue labels (template names) across loads.

#include <string>
#include <vector>

#include "content/LevelCatalogue.h"
#include "content/LevelTemplateBuilder.h"
#include "core/LevelInfo.h"
#include "platform/scene/FrameHook.h"

namespace wb {

class LevelManager;

class LevelTemplates final : public FrameHook {
 public:
  explicit LevelTemplates(Runtime&) {}

  std::vector<Ref<LevelInfo>> Levels;
  std::vector<Ref<LevelInfo>> BonusLevel;
  Ref<LevelInfo> ReserveLevel;
  std::vector<LevelProblem> problems;  // what the files had wrong (already logged)

  // The current runtime's catalogue; the first call reads and builds it, from `dir`, or when that
  // is empty from the installed content (LevelCatalogue::LoadInstalled).
  static LevelTemplates& Get(const LevelTemplateBuilder::EnemyMaker& makeEnemy = {}, const std::string& dir = "");
  void FillLevelManager(LevelManager& manager) const;

  void OnPhase(FramePhase, float) override {}

 private:
  bool built_ = false;
};

}  // namespace wb
