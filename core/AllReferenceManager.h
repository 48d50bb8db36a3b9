#pragma once
// AllReferenceManager: a directory of the gameplay scene's shared references; the aiming camera
// reads the current level through it.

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
