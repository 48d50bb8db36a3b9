#pragma once
// GrenadeArrow: a kind with no upgrade index of its own; it throws its bomblets where it lands.

#include "player/ArrowInfo.h"

namespace wb {

class GrenadeArrow : public ArrowInfo {
  WB_COMPONENT(GrenadeArrow)
 public:
  void ThrowGrenade() {}  // entry point of the hit dispatch; the effect itself is not built yet
};

}  // namespace wb
