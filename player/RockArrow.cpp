/*
 * Takes the rocks back under the arrow, hidden and frozen, and on landing frees them above it to
 * fall under gravity.
 */
#include "player/RockArrow.h"

#include "platform/Physics.h"

namespace wb {

void RockArrow::ResetArrow() {
  ResetMySelf();
  ResetRocks();
}

void RockArrow::ResetRocks() {
  // The bodies are looked up once; a missing rock still takes a null slot so both lists share
  // indexes.
  if (!SetValues) {
    RockRig.clear();
    for (const Ref<Collider>& rock : Rocks) RockRig.push_back(rock ? rock->GetComponent<Rigidbody>() : nullptr);
    SetValues = true;
  }
  for (size_t i = 0; i < Rocks.size(); ++i) {
    Collider* rock = Rocks[i];
    if (!rock) continue;
    rock->transform().SetParent(&transform(), true);
    if (Rigidbody* rb = i < RockRig.size() ? RockRig[i].get() : nullptr) {
      rb->SetIsKinematic(true);
      rb->SetUseGravity(false);
    }
    rock->gameObject().SetActive(false);
  }
}

void RockArrow::ThrowRocks() {
  for (size_t i = 0; i < Rocks.size() && i < RockRig.size(); ++i) {
    Collider* rock = Rocks[i];
    Rigidbody* rb = RockRig[i];
    if (!rock || !rb) continue;
    Transform& t = rock->transform();
    // Each rock returns to the arrow's origin before it is detached, so the height is measured
    // from the arrow along world up, whatever its tilt.
    t.SetLocalPosition(Vector3::zero());
    t.SetLocalEulerAngles(Vector3::zero());
    t.SetParent(nullptr, true);
    t.SetPosition(t.position() + Vector3::up() * kDropHeight);
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
    rock->gameObject().SetActive(true);
  }
}

}  // namespace wb
