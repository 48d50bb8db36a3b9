#pragma once
// EnemyDemage: the hit receiver on each body part of an enemy (every bone with a body, and the
// shield), added when the enemy is created. An arrow striking the part sticks into it, and the
// receiver decides the outcome: a head shot kills at once (not bosses or the thief), a body hit
// adds damage until the enemy dies, and while the shield is held every hit wears the shield
// instead. Explosions, poison, thunder and trap-killer objects go through the same decisions.
// The counters live on the enemy (EnemyController) and the level (LevelInfo).

#include "platform/Physics.h"
#include "platform/Scene.h"

namespace wb {

class ArrowInfo;
class EnemyController;

class EnemyDemage : public Component {
  WB_COMPONENT(EnemyDemage)
 public:
  bool Head = false;    // this part is the head (tagged "Head")
  bool Shield = false;  // this receiver sits on the shield; cleared when the shield breaks through it
  Ref<EnemyController> EC;  // the enemy this part belongs to

  // ---- engine hooks ----
  void OnCollisionEnter(const Collision& collision) override { CollisionEffect(collision.gameObject, &collision); }
  void OnTriggerEnter(Collider& other) override { CollisionEffect(&other.gameObject(), nullptr); }

  // ---- what strikes the part ----
  void CollisionEffect(GameObject* other, const Collision* collision);  // collision may be null
  void Result(GameObject* other, ArrowInfo* AI);                        // other is not consulted

  // ---- the decisions ----
  void EnemyBeingHitByArrow();  // one hit of the current arrow kind's damage number
  void EnemyBeingHitByArrowDirect(int damage);
  void EnemyHavingNoShieldFateDecisionAfterBeingHitByArrows(int damage);
  void HeadShot();
  void HeadShotPop();  // the pop and its sound, for a head shot struck on this part
  void BreakShield(Transform* S);  // S may be null
  void BloodExtract(Transform* t);  // shows the next pooled blood effect at t
};

}  // namespace wb
