#pragma once
// AxeArrow: the axe kind: shot one every 0.01 s, it spins end over end in flight (started by
// ArrowSkinManager::ArrowWhenShoot) and, where it strikes, knocks the enemy back and blasts.
// Its reset also ends the spin, so a reused axe starts straight.

#include "player/ArrowInfo.h"

namespace wb {

class EnemyController;

class AxeArrow : public ArrowInfo {
  WB_COMPONENT(AxeArrow)
 public:
  static constexpr Vector3 kSpinStart{0, 0, 90};  // mesh local angles at launch

  void ResetArrow() override;
  // Entry point of the hit dispatch; the knock-back and blast are not built yet.
  void ThunderEffect(EnemyController* enemy, float time) { (void)enemy, (void)time; }
};

}  // namespace wb
