#pragma once
// An EnemyManager whose template lists hold bare enemies (an EnemyController on an empty object,
// named "enemy <kind>"), so the level runtime can be driven without the enemy models.

#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "platform/Scene.h"

namespace wb {

inline EnemyManager& MakeStandInEnemyManager(Runtime& rt, int templatesPerKind = 3) {
  EnemyManager& manager = GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
  ScopedBuildTarget target(rt.templates());
  for (int k = 0; k < EnemyType::kKinds; ++k) {
    auto kind = EnemyType::Type(k);
    for (int i = 0; i < templatesPerKind; ++i) {
      GameObject* go = GameObject::Create("enemy " + std::to_string(k));
      EnemyController& ec = go->AddComponent<EnemyController>();
      ec.MyType.enemyType = kind;
      ec.enemytype.enemyType = kind;
      manager.PrefabsOf(kind)->Prefabs.push_back({&ec});
    }
  }
  return manager;
}

}  // namespace wb
