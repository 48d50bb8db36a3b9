#pragma once
// RockArrow: a kind with no upgrade index of its own; it drops its rocks where it lands.

#include "player/ArrowInfo.h"

namespace wb {

class RockArrow : public ArrowInfo {
  WB_COMPONENT(RockArrow)
 public:
  void RockEffect() {}  // entry point of the hit dispatch; the effect itself is not built yet
};

}  // namespace wb
