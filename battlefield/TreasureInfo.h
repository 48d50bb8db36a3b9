#pragma once
// TreasureInfo: a treasure chest. Registers with the level on its first frame; the first arrow
// (the player's or an enemy's) that reaches it opens it, and it pays a quarter of the level
// reward times the chest upgrade factor into the wallet, the coins flying to the counter. The
// princess's treasure is one too, opened with no arrow when her tower level is won.

#include "platform/Scene.h"

namespace wb {

class Animator;
class Collider;

class TreasureInfo : public Component {
  WB_COMPONENT(TreasureInfo)
 public:
  Ref<Animator> TreasureAnimator;  // int "Play": 1 opens the lid
  Ref<Collider> TransureCollider;  // not read
  bool IamPricessTreasure = false;
  bool stop = false;               // opened

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  // obj: what hit it, may be null (the princess's treasure).
  void GiveTrasuresCoins(GameObject* obj);

  // ⌈reward × 0.25 × factor⌉, the level reward being 3 × level + 9.
  static int TreasureCoinsFor(int levelReward, float chestFactor);

 private:
  Routine DelayCoinsSound(float time);
};

}  // namespace wb
