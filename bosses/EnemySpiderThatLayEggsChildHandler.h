#pragma once
// EnemySpiderThatLayEggsChildHandler: the egg-laying spider's brood. Made with the boss, it moves
// under the progress store's object (so it outlives the boss), makes one hidden baby per brood
// point, and after the boss's death releases them one by one to walk to the gate.

#include <vector>

#include "platform/Scene.h"

namespace wb {

class EnemyController;
class EnemySpiderThatLayEggsBossController;

class EnemySpiderThatLayEggsChildHandler : public Component {
  WB_COMPONENT(EnemySpiderThatLayEggsChildHandler)
 public:
  static constexpr float kHatchDelay = 2.5f;  // seconds from the death to the first baby

  Ref<EnemySpiderThatLayEggsBossController> EC;
  std::vector<Ref<EnemyController>> EList;  // the babies, in brood-point order

  void Awake() override;
  void IDie();

 private:
  Routine LayEggs();
  Routine Hatch();
};

}  // namespace wb
