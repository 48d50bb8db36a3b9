#pragma once
// Spear: the spear thrower's projectile. An enemy projectile with nothing of its own: the gate
// area takes its damage, the ground keeps it where it lands.

#include "player/ArrowInfo.h"

namespace wb {

class Spear : public ArrowInfo {
  WB_COMPONENT(Spear)
};

}  // namespace wb
