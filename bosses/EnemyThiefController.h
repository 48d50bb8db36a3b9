#pragma once
// EnemyThiefController: the thief (kind 17). It sneaks to its waypoint by the gate, plants its
// bomb (its attack clip's ActivateBomb event lights the fuse) and dies in the blast, which costs
// the gate its doordamage. A thief hit by an arrow that does not kill it runs for the rest of
// its way.

#include <vector>

#include "enemies/EnemyController.h"
#include "platform/Effects.h"

namespace wb {

class EnemyBombController;
class SkinnedMeshRenderer;

class EnemyThiefController : public EnemyController {
  WB_COMPONENT(EnemyThiefController)
 public:
  static constexpr float kPlantDistance = 0.5f;  // metres from its waypoint
  static constexpr float kRunSpeed = 1.2f;       // once hit

  Ref<EnemyBombController> bomb;
  std::vector<Ref<SkinnedMeshRenderer>> ThiefSkinnedMeshRenderers;  // not used
  Material mat;                                                     // not used
  float distance = 0;
  Vector3 dir;
  bool Locked = false;

  void Awake() override { MyAwake(); }
  void OnEnable() override { MyOnEnable(); }
  void BatchUpdate() override { EnemyArcherUpdate(); }
  void OnTriggerEnter(Collider& other) override { MyOnTriggerEnter(other); }

  void EnemyArcherUpdate();  // the thief's lock test
  void ActivateBomb();       // animation event: the fuse is lit
  void EnemyThiefDamageHitByArrow();  // every direct arrow hit, before it is judged
};

}  // namespace wb
