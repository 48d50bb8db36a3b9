/*
 * Drives the princess's animator through one integer and keeps a treasure made in advance, far
 * from the scene, until the victory call moves it to her and pays it out.
 */
#include "bosses/PrincessController.h"

#include "battlefield/TreasureInfo.h"
#include "platform/Animation.h"
#include "platform/Random.h"

namespace wb {

void PrincessController::Awake() {
  PlayIdleAnimation();
  if (!treasureprafab) return;
  TreasureInfo* made = Instantiate(*treasureprafab, Vector3::zero(), Quaternion::identity());
  if (!made) return;
  made->IamPricessTreasure = true;
  made->transform().SetParent(nullptr, true);
  made->transform().SetPosition({1000, 1000, 1000});
  treasure = made;
}

void PrincessController::SetState(int value) {
  if (Animator* a = animator) a->SetInteger("State", value);
}

void PrincessController::PlayVictoryAnimation() {
  // The integer range leaves out its upper end, so the + 1 lets both 2 and 3 be drawn.
  SetState(Random::Range(kVictoryA, kVictoryB + 1));
  treasureplace();
}

void PrincessController::treasureplace() {
  TreasureInfo* t = treasure;
  if (!t) return;
  // Parented first, because the spot's local pose is then applied relative to her.
  t->transform().SetParent(&transform(), false);
  if (Transform* spot = trasurePlacement) {
    t->transform().SetLocalPosition(spot->localPosition());
    t->transform().SetLocalRotation(spot->localRotation());
  }
  t->GiveTrasuresCoins(nullptr);
}

}  // namespace wb
