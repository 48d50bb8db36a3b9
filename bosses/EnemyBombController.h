#pragma once
// EnemyBombController: the thief's bomb. Shown when the thief plants it, it leaves the thief for
// the scene root and stays where it was put. The lit fuse carries its spark along the fuse points;
// at the end the bomb blows up (a blast that pushes what is near and hurts enemies in reach), the
// gate loses the thief's doordamage, and the thief dies a second later. Once lit it burns to the
// end whatever happens to the thief.

#include <vector>

#include "platform/Scene.h"

namespace wb {

class Collider;
class EnemyController;
class ParticleSystem;

class EnemyBombController : public Component {
  WB_COMPONENT(EnemyBombController)
 public:
  Ref<EnemyController> EC;                 // the thief
  std::vector<Ref<Transform>> firepath;    // the fuse, in burning order
  float speed = 0.1f;                      // spark speed, metres per second
  float distance = 0;                      // spark to its next point
  Ref<Transform> BombFireRope;             // the visible fuse
  Ref<ParticleSystem> FireParticle;        // the spark
  Ref<ParticleSystem> FireBlastParticle;   // the blast
  Ref<Collider> ExplosionCollider;         // where and how wide the blast acts
  Ref<Transform> BombMesh;
  bool BombActivated = false;
  RoutineHandle DelayActivateBombCor;
  bool Detonated = false;  // the gate has had this bomb's damage

  void OnEnable() override;
  void ActivateBomb(float time);

 private:
  Routine DelayActivateBomb(float time);
};

}  // namespace wb
