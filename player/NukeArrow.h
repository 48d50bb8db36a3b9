#pragma once
// NukeArrow: the nuke kind: every arrow of its volley flies straight, one every 0.175 s, and blasts
// where it strikes. Fewer arrows per volley make each one hit harder (ArrowSkinManager::NukeDamage).

#include "player/ArrowInfo.h"

namespace wb {

class NukeArrow : public ArrowInfo {
  WB_COMPONENT(NukeArrow)
 public:
  // Entry point of the hit dispatch; the effect itself is not built yet.
  void Detonate(float time) { (void)time; }
};

}  // namespace wb
