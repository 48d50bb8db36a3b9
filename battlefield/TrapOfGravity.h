#pragma once
// TrapOfGravity: a load of logs or rocks held up until an arrow strikes the trap's trigger volume.
// The strike drops the pieces, plays the blast and throws the killer pieces near the blast point;
// pieces tagged "TrapKillerObject" kill the foot soldiers and throwers they land on (EnemyDemage).
// Eight seconds later the pieces shrink away, physics and all. Enabling the trap arms it again.

#include <vector>

#include "battlefield/TrapHandler.h"

namespace wb {

class Collider;
class ParticleSystem;
class Rigidbody;

class TrapOfGravity : public TrapHandler {
  WB_COMPONENT(TrapOfGravity)
 public:
  std::vector<Ref<Rigidbody>> rigidbodies;  // the loose pieces
  Ref<Transform> BlastPosition;
  std::vector<Ref<ParticleSystem>> BlastParticles;  // the first one's object is switched as a whole
  bool stop = false;                                // sprung

  static constexpr float kBlastRadius = 5;     // killer pieces this near the blast point are thrown
  static constexpr float kBlastForce = 200;
  static constexpr float kClearAfter = 8;      // seconds until the pieces shrink away

  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;
  void Spring(GameObject* arrowObject);  // null: sprung without an arrow to stick
  void OnOffBlast(bool value);

 private:
  Routine ClearPieces(float time);
};

}  // namespace wb
