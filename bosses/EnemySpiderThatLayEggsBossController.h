#pragma once
// EnemySpiderThatLayEggsBossController: the egg-laying spider boss (kind 27). It shoots web balls
// like the shooting spider and carries a brood: its child handler makes the babies, hidden, when
// the boss is made, and lets them out one by one after its death. The babies count towards the
// level's kill goal from the start.

#include <vector>

#include "bosses/EnemySpiderThatShootController.h"

namespace wb {

class EnemySpiderThatLayEggsChildHandler;

class EnemySpiderThatLayEggsBossController : public EnemySpiderThatShootController {
  WB_COMPONENT(EnemySpiderThatLayEggsBossController)
 public:
  Ref<Collider> KillObjectsCollider;  // switched off when it dies
  bool ILayEggs = false;              // whether the brood hatches
  EnemyType MyChildType;              // the babies' kind
  std::vector<Ref<Transform>> MyChildPositions;  // one per baby: where it appears
  Ref<EnemySpiderThatLayEggsChildHandler> ESTLECH;

  void Awake() override;
  void IDie();  // its boss death has begun

 protected:
  void PlayShootAnimation() override;
};

}  // namespace wb
