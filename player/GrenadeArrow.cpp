/*
 * Keeps a set of bomblets that is made on the first reset and reused afterwards. ResetMe gathers
 * them back under the arrow, frozen, hidden and at scale 0, and sets the pointer spinning;
 * ThrowGrenade wakes them and lets them run their own throw.
 */
#include "player/GrenadeArrow.h"

#include "platform/Physics.h"
#include "platform/Tween.h"
#include "player/GrenadeBomb.h"

namespace wb {

void GrenadeArrow::ResetMe() {
  if (!createbomb && GrenadePrefab) {
    grenades.clear();
    for (int i = 0; i < kBomblets; ++i)
      if (GrenadeBomb* bomb = Instantiate(*GrenadePrefab, Vector3::zero(), Quaternion::identity()))
        grenades.push_back(bomb);
    createbomb = true;
  }
  for (const Ref<GrenadeBomb>& bomb : grenades) {
    if (!bomb) continue;
    bomb->transform().SetParent(&transform(), true);
    bomb->gameObject().SetActive(false);
    if (bomb->rig) {
      bomb->rig->SetIsKinematic(true);
      bomb->rig->SetUseGravity(false);
    }
    bomb->transform().SetLocalScale(Vector3::zero());
  }
  ResetMySelf();
  if (Transform* dir = GrenadeShootDirection) {
    // A throw leaves the pointer detached in the world, so the reset has to fetch it back.
    dir->SetParent(&transform(), true);
    // The old endless spin must end first, or two would turn the pointer at once.
    Tweens::Kill(dir);
    const Vector3 a = dir->localEulerAngles();
    // Half a turn every 0.1 s for as long as the arrow flies.
    Tweens::LocalRotate(dir, Vector3{a.x, 180, a.z}, 0.1f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
  }
}

void GrenadeArrow::ThrowGrenade() {
  for (const Ref<GrenadeBomb>& bomb : grenades) {
    if (!bomb) continue;
    // Activated first, because the throw starts a routine on the bomblet itself.
    bomb->gameObject().SetActive(true);
    bomb->ThrowGrenade(*this, 0);
  }
}

}  // namespace wb
