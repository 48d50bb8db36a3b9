/*
 * Keeps a figure's rigid bodies kinematic while it is animated and hands them over to physics when
 * it dies. Awake gathers the bodies, freezes them and puts a CompanionDamage on each; a strike on
 * one of those comes back here through Dead.
 */
#include "battlefield/CompanionController.h"

#include "battlefield/CompanionDamage.h"
#include "platform/Animation.h"

namespace wb {

void CompanionController::Awake() {
  GetAllCharacterJoint();
  OnOffRigibodies(true);
  ApplyScript();
}

void CompanionController::GetAllCharacterJoint() {
  // Emptied first, so gathering again does not list a body twice.
  rigidID.clear();
  characterJointID.clear();
  capsuleColliderID.clear();
  BoxColliderID.clear();
  if (!animator) animator = GetComponentInChildren<Animator>(true);
  if (Animator* a = animator) {
    for (Rigidbody* r : a->gameObject().GetComponentsInChildren<Rigidbody>(true)) rigidID.push_back(r);
    for (CharacterJoint* j : a->gameObject().GetComponentsInChildren<CharacterJoint>(true)) characterJointID.push_back(j);
  }
  for (CapsuleCollider* c : gameObject().GetComponentsInChildren<CapsuleCollider>(true)) capsuleColliderID.push_back(c);
  for (BoxCollider* c : gameObject().GetComponentsInChildren<BoxCollider>(true)) BoxColliderID.push_back(c);
}

void CompanionController::ApplyScript() {
  for (Rigidbody* r : rigidID) {
    if (!r) continue;
    CompanionDamage* part = r->gameObject().GetComponent<CompanionDamage>();
    // A receiver already on the part is reused and only pointed here again.
    if (!part) part = &r->gameObject().AddComponent<CompanionDamage>();
    part->CC = this;
  }
}

void CompanionController::OnOffRigibodies(bool value) {
  for (Rigidbody* r : rigidID) {
    if (!r) continue;
    r->SetIsKinematic(value);
    r->SetUseGravity(!value);
  }
}

void CompanionController::Dead() {
  // Several parts can report a hit; the first one does the work.
  if (IsDead) return;
  IsDead = true;
  // The animator goes, so that it stops posing the bones physics takes over.
  if (Animator* a = animator) Destroy(a);
  OnOffRigibodies(false);
}

}  // namespace wb
