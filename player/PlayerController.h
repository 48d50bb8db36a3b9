#pragma once
// PlayerController: the bow component. For now it only carries its launcher and the numbers the
// rest of the game reads; the arrows, reload and fake-arrow display arrive with the bow itself.

#include "platform/Scene.h"
#include "player/LaunchArrow.h"

namespace wb {

class PlayerController : public Component {
  WB_COMPONENT(PlayerController)
 public:
  Ref<LaunchArrow> launchArrow;
  bool ShootLock = false;  // while true, touches do not shoot
  int ArrowRange = 10;     // arrows per volley
  int ArrowForce = 10;     // launch speed, world units per second
};

}  // namespace wb
