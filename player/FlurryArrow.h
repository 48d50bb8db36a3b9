#pragma once
// FlurryArrow: the flurry kind: a fast stream of arrows, one every 0.01 s, each blasting small
// where it strikes. A second hit of the same arrow restarts its blast.

#include "player/ExplosiveArrow.h"

namespace wb {

class FlurryArrow : public ExplosiveArrow {
  WB_COMPONENT(FlurryArrow)
 public:
  void Detonate(float time);  // the hit dispatch's entry point; the blast runs on ArrowSkinManager
};

}  // namespace wb
