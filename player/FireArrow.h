#pragma once
// FireArrow: the fire kind: where it strikes, a fuse burns and then it blasts.

#include "player/ArrowInfo.h"

namespace wb {

class FireArrow : public ArrowInfo {
  WB_COMPONENT(FireArrow)
 public:
  // Entry point of the hit dispatch; the effect itself is not built yet.
  void Detonate(float time) { (void)time; }
};

}  // namespace wb
