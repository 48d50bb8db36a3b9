#pragma once
// EnemyTemplates: the enemy templates of all 32 kinds, built once per runtime into its template
// store from coloured primitives (EnemyBody) and handed to every gameplay load's EnemyManager.
// Kinds picked at random get two looks each; kinds picked by the wave's BossIndex get three
// templates (indices 0, 1, 2), each tougher than the one before. Also the blood effect the
// enemies pool (GameManager.BloodPrefab) and the enemies' sounds.

#include <array>
#include <vector>

#include "enemies/EnemyType.h"
#include "platform/Scene.h"
#include "platform/scene/FrameHook.h"

namespace wb {

class EnemyController;
class EnemyManager;

class EnemyTemplates final : public FrameHook {
 public:
  static constexpr int kRandomLooks = 2;    // templates of a kind picked at random
  static constexpr int kBossTemplates = 3;  // templates of a kind picked by BossIndex

  explicit EnemyTemplates(Runtime&) {}

  std::array<std::vector<Ref<EnemyController>>, EnemyType::kKinds> kinds;  // per kind value
  Ref<GameObject> Blood;  // the blood effect every enemy copies three of

  // The current runtime's templates; the first call builds them.
  static EnemyTemplates& Get();
  void FillEnemyManager(EnemyManager& manager) const;
  // A copy of the kind's template (the BossIndex one for kinds picked by index, else the first)
  // in the current build target: the pre-placed enemy a level template embeds. Null for a value
  // outside 0..31.
  static GameObject* MakeLevelEnemy(const EnemyType& type);
  // The state dump's "enemies" section: every enemy under EnemyManager with its kind, whether it
  // is active and dead, and where it is.
  static void RegisterStateDump();

  void OnPhase(FramePhase, float) override {}

 private:
  bool built_ = false;
};

}  // namespace wb
