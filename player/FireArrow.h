#pragma once
// FireArrow: the fire kind: where it strikes, its flame burns on for a fuse (1 s, then 0.4 to 1 s
// more) and then it blasts. An arrow taken back before the fuse ends never blasts.

#include "player/ExplosiveArrow.h"

namespace wb {

class FireArrow : public ExplosiveArrow {
  WB_COMPONENT(FireArrow)
 public:
  void Detonate(float time);  // the hit dispatch's entry point; the blast runs on GameManager
};

}  // namespace wb
