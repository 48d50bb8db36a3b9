#pragma once
// TrapHandler: what every trap the player can shoot has in common. TrapOfGravity is the only kind.

#include "platform/Scene.h"

namespace wb {

class TrapHandler : public Component {
  WB_COMPONENT(TrapHandler)
 public:
  Ref<Transform> TrapHitObj;  // the part to aim at; nothing reads it
};

}  // namespace wb
