#pragma once
// GateInfo: the gate model's breakable pieces. Every piece starts kinematic (the gate holds
// together); GateAreaDetector breaks the first set at a quarter of damage, the second at half and
// all three when the gate bursts.

#include <vector>

#include "platform/Scene.h"

namespace wb {

class Rigidbody;
class ParticleSystem;

class GateInfo : public Component {
  WB_COMPONENT(GateInfo)
 public:
  std::vector<Ref<Rigidbody>> FirstParts;   // break at 25 % damage
  std::vector<Ref<Rigidbody>> SecondParts;  // break at 50 % damage
  std::vector<Ref<Rigidbody>> ThirdParts;   // break only when the gate bursts
  bool FirstPartsBreak = false;
  bool SecondPartsBreak = false;
  bool ThirdPartsBreak = false;  // declared for symmetry; nothing sets it
  Ref<ParticleSystem> BreakParticle;  // burst effect; may be empty

  void HideGate();             // princess-tower levels: the pieces' renderers off
  void EnableBreakParticle();  // restarts the burst effect
};

}  // namespace wb
