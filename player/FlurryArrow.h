#pragma once
// FlurryArrow: the flurry kind: a fast stream of arrows, one every 0.01 s, each blasting small.

#include "player/ArrowInfo.h"

namespace wb {

class FlurryArrow : public ArrowInfo {
  WB_COMPONENT(FlurryArrow)
 public:
  // Entry point of the hit dispatch; the effect itself is not built yet.
  void Detonate(float time) { (void)time; }
};

}  // namespace wb
