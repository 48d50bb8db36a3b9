#pragma once
// AllReferenceManager: a directory of the gameplay scene's shared references (the level manager),
// for code that has no other way to reach them. The game's own components find the level through
// LevelManager::instance.

#include "core/LevelManager.h"
#include "platform/Scene.h"

namespace wb {

class AllReferenceManager : public Component {
  WB_COMPONENT(AllReferenceManager)
 public:
  static inline Ref<AllReferenceManager> instance;

  Ref<LevelManager> levelmanager;

  void Awake() override { instance = this; }
};

}  // namespace wb
