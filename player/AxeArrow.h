#pragma once
// AxeArrow: the axe kind: shot one every 0.01 s, it spins end over end in flight (started by
// ArrowSkinManager::ArrowWhenShoot); where it strikes it stops spinning, knocks the enemy's body
// back and, after a short fuse, blasts. Its reset also ends the spin, so a reused axe starts
// straight.

#include "player/ExplosiveArrow.h"

namespace wb {

class EnemyController;

class AxeArrow : public ExplosiveArrow {
  WB_COMPONENT(AxeArrow)
 public:
  static constexpr Vector3 kSpinStart{0, 0, 90};  // mesh local angles at launch
  static constexpr float kKnockBack = 250;         // force on each of the enemy's bodies

  // The hit dispatch's entry point (enemy null on the ground); the blast runs on ArrowSkinManager.
  void ThunderEffect(EnemyController* enemy, float time);

 protected:
  void BeforeExplosiveReset() override;
};

}  // namespace wb
