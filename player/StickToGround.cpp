/*
 * Freezes a projectile where it struck the ground, then hands it to ArrowSkinManager for its
 * effect.
 */
#include "player/StickToGround.h"

#include "platform/Effects.h"
#include "platform/Physics.h"
#include "player/ArrowInfo.h"
#include "player/ArrowSkinManager.h"

namespace wb {

void StickToGround::OnCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject;
  if (!other || !(other->CompareTag("Arrow") || other->CompareTag("EnemyArrow"))) return;
  ArrowInfo* A = other->GetComponent<ArrowInfo>();
  if (!A) return;
  if (A->Trail) A->Trail->SetEnabled(false);
  if (A->rig) {
    A->rig->SetVelocity(Vector3::zero());
    A->rig->SetIsKinematic(true);
    A->rig->SetUseGravity(false);
  }
  A->Allow = false;
  if (A->Trail) A->Trail->gameObject().SetActive(false);
  // Without a contact point the arrow stays where the collision found it.
  if (collision.contactCount() > 0) A->transform().SetPosition(collision.GetContact(0).point);
  A->transform().SetParent(&transform(), true);
  if (A->col) A->col->SetEnabled(false);
  // Comes last, so the effect starts with the arrow already at rest, placed and parented to the
  // ground.
  if (ArrowSkinManager* skins = ArrowSkinManager::instance) skins->EffectOfArrowDamage(*A, false);
}

}  // namespace wb
