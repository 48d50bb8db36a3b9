#pragma once
// PrincessController: the princess on top of the tower of a princess-tower level. She idles, falls
// when the tower is gone, dies when the gate area bursts and cheers when the level is won, holding
// up her treasure (a TreasureInfo made from treasureprafab and parked out of sight until then),
// which pays out as a chest does.

#include "platform/Scene.h"

namespace wb {

class Animator;
class TreasureInfo;

class PrincessController : public Component {
  WB_COMPONENT(PrincessController)
 public:
  // Values of the animator's int "State".
  enum State { kIdle = 0, kFall = 1, kVictoryA = 2, kVictoryB = 3, kDeath = 4 };

  Ref<Animator> animator;
  Ref<TreasureInfo> treasureprafab;  // a template
  Ref<TreasureInfo> treasure;        // made from it when she is created
  Ref<Transform> trasurePlacement;   // where the treasure sits in her hands

  void Awake() override;
  void PlayIdleAnimation() { SetState(kIdle); }
  void PlayFallAnimation() { SetState(kFall); }
  void PlayVictoryAnimation();
  void PlayDeathAnimation() { SetState(kDeath); }
  void treasureplace();

 private:
  void SetState(int value);
};

}  // namespace wb
