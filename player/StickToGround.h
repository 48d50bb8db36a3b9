#pragma once
// StickToGround: on a ground surface. A projectile that strikes it stops where it touched, stays
// there under the ground object with its collider off, and sets off its kind's ground effect; its
// own timer later takes it away.

#include "platform/Scene.h"

namespace wb {

class StickToGround : public Component {
  WB_COMPONENT(StickToGround)
 public:
  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace wb
