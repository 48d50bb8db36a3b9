/*
 * Works out the bow's volley size and launch speed from stored upgrades and the selected bow, and
 * builds the arrow models shown in the archer's hand. Reset runs it all in order: models first,
 * then the choice of the visible one, then the numbers. LaunchArrow reads those numbers and shares
 * ShootLock and the hand arrow with this class.
 */
#include "player/PlayerController.h"

#include <exception>
#include <string>

#include "core/GameKeys.h"
#include "platform/Effects.h"
#include "platform/Log.h"
#include "player/ArrowSkinManager.h"
#include "player/PlayerManager.h"
#include "progression/BowSkinManager.h"

namespace wb {

void PlayerController::Reset() {
  // Must come first: UpgradeMyFakeArrow looks its model up in the list built here.
  AddFakeArrows();
  UpgradeMyFakeArrow();
  RefreshArrowCount();
  RefreshArrowForce();
  // A bonus level may have set its bow before this first-frame refresh; it must win.
  if (PlayerManager* pm = PlayerManager::instance; pm && pm->bonusBow && pm->currentplayer.get() == this)
    pm->PlayerSettingForBonusLevel();
}

void PlayerController::RefreshArrowCount() {
  GameKeys* keys = GameKeys::instance;
  ArrowRange = keys ? keys->GetArrowsUpgrades(keys->GetArrowSkin()) : 1;
  int bow = BowSkinManager::instance ? BowSkinManager::instance->CurrentBowSelected : 1;
  // The bow's bonus is added to the stored count: 5 stored arrows and a bonus of 2 give 7.
  if (BowSkinManager::DoesBowHaveRange(bow)) ArrowRange += BowSkinManager::GetBowRangeValue(bow);
}

void PlayerController::RefreshArrowForce() {
  ArrowForce = GameKeys::instance ? GameKeys::instance->GetForceUpgrades() : 6;
}

void PlayerController::UpgradeMyFakeArrow() {
  try {
    for (const Ref<Transform>& fake : FakeArrows)
      if (fake) fake->gameObject().SetActive(false);
    int kind = GameKeys::instance ? GameKeys::instance->GetArrowSkin() : 0;
    // at() throws for a kind with no slot; the error is logged and the hand shows no arrow, since
    // all were hidden above.
    Transform* current = FakeArrows.at(size_t(kind));
    if (current) current->gameObject().SetActive(true);
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
}

void PlayerController::AddFakeArrows() {
  ArrowSkinManager* skins = ArrowSkinManager::instance;
  if (!skins || !IntermidateArrow) return;
  // One slot per template, filled with null, keeps the index equal to the kind even when a
  // template or its mesh is missing.
  FakeArrows.assign(skins->ArrowsPrefab.size(), nullptr);
  for (size_t i = 0; i < skins->ArrowsPrefab.size(); ++i) {
    ArrowInfo* prefab = skins->ArrowsPrefab[i];
    if (!prefab) continue;
    ArrowInfo* copy = Instantiate(*prefab, Vector3::zero(), Quaternion::identity());
    if (!copy) continue;
    if (MeshRenderer* mesh = copy->mesh_) {
      Transform& model = mesh->transform();
      // Only the model moves to the hand; the rest of the copy stays behind and is switched off
      // below, so it never acts as an arrow.
      model.SetParent(nullptr);
      model.SetParent(IntermidateArrow.get(), false);
      model.SetLocalPosition(FakeArrowPosition);
      model.SetLocalEulerAngles(Vector3::zero());
      model.SetLocalScale(FakeArrowScale);
      FakeArrows[i] = &model;
    }
    copy->gameObject().SetActive(false);
  }
}

void PlayerController::ResetIntermidateArrow(float time) {
  StopCoroutine(ResetIntermidateArrowCor);
  ResetIntermidateArrowCor = StartCoroutine(DelayResetIntermidateArrow(time));
}

Routine PlayerController::DelayResetIntermidateArrow(float time) {
  co_await WaitForSeconds(time);
  if (IntermidateArrow) {
    IntermidateArrow->SetParent(ParentIntermidateArrow.get());
    IntermidateArrow->SetLocalPosition(Vector3::zero());
    IntermidateArrow->SetLocalEulerAngles(Vector3::zero());
  }
  // The lock lifts even when there is no hand arrow to put back.
  ShootLock = false;
}

}  // namespace wb
