#pragma once
// GrenadeArrow: a kind with no upgrade index of its own. Two bomblets (GrenadeBomb) ride along,
// hidden; where it lands it throws them out, each in the direction a spinning pointer under the
// arrow (GrenadeShootDirection) shows at that moment, so their paths are effectively random.

#include <vector>

#include "player/ArrowInfo.h"

namespace wb {

class GrenadeBomb;

class GrenadeArrow : public ArrowInfo {
  WB_COMPONENT(GrenadeArrow)
 public:
  static constexpr int kBomblets = 2;

  bool createbomb = false;              // the bomblets have been made
  Ref<GrenadeBomb> GrenadePrefab;       // template of a bomblet
  std::vector<Ref<GrenadeBomb>> grenades;
  Ref<Transform> GrenadeShootDirection;  // spins under the arrow: the throw direction

  void ResetArrow() override { ResetMe(); }
  void ResetMe();
  void ThrowGrenade();  // the hit dispatch's entry point
};

}  // namespace wb
