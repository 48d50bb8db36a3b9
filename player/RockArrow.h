#pragma once
// RockArrow: a kind with no upgrade index of its own. Its rocks ride along hidden; where it lands
// they drop from 2 m above the arrow onto what lies there, and stay until the arrow is reused.

#include <vector>

#include "player/ArrowInfo.h"

namespace wb {

class Collider;
class Rigidbody;

class RockArrow : public ArrowInfo {
  WB_COMPONENT(RockArrow)
 public:
  static constexpr float kDropHeight = 2;

  bool SetValues = false;            // RockRig has been filled
  std::vector<Ref<Collider>> Rocks;  // the rocks, children of the arrow
  std::vector<Ref<Rigidbody>> RockRig;

  void ResetArrow() override;
  void RockEffect() { ThrowRocks(); }  // the hit dispatch's entry point
  void ThrowRocks();
  void ResetRocks();
};

}  // namespace wb
