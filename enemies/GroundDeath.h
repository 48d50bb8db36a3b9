#pragma once
// GroundDeath: a death zone (a pit, a chasm). Whatever falls into it, unless it is an enemy that
// already died, is reported as a death and switched off, without its own death step. The level
// keeps everything else out of it by its layer.

#include "platform/Physics.h"
#include "platform/Scene.h"

namespace wb {

class GroundDeath : public Component {
  WB_COMPONENT(GroundDeath)
 public:
  void OnTriggerEnter(Collider& other) override { Swallow(other.gameObject()); }
  void OnCollisionEnter(const Collision& collision) override;
  void Swallow(GameObject& other);
};

}  // namespace wb
