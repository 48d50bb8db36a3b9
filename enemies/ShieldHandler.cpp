/*
 * Counts the arrows that hit the shield and drops it at the limit. Trigger and collision contacts
 * share Catch, and block ends the catching for good.
 */
#include "enemies/ShieldHandler.h"

#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "enemies/SpartanShieldSettings.h"
#include "platform/Physics.h"
#include "player/ArrowInfo.h"

namespace wb {

// Once an arrow is caught the limit stays as it was, so switching the enemy off and on cannot
// change it halfway.
void ShieldHandler::OnEnable() {
  if (count > 0 || block || !LevelManager::instance) return;
  LevelInfo* level = LevelManager::instance->CurrentLevel;
  if (SpartanShieldSettings* settings = level ? level->GetComponent<SpartanShieldSettings>() : nullptr)
    CanTakeDemage = settings->CanTakeDemage;
}

void ShieldHandler::OnCollisionEnter(const Collision& collision) {
  if (collision.gameObject) Catch(*collision.gameObject);
}

void ShieldHandler::Catch(GameObject& other) {
  if (block || !other.CompareTag("Arrow")) return;
  ArrowInfo* arrow = other.GetComponent<ArrowInfo>();
  if (!arrow) return;
  arrow->Allow = false;
  if (Rigidbody* body = arrow->rig) {
    body->SetVelocity(Vector3::zero());
    body->SetIsKinematic(true);
    body->SetUseGravity(true);
  }
  arrow->transform().SetParent(&transform(), true);
  // With its collider off, the held arrow makes no further contacts.
  if (Collider* col = arrow->col) col->SetEnabled(false);
  // Caught, not spent on the enemy: no other receiver may count it.
  other.tag = "Un";
  // With a limit of 2, the first arrow makes count 1 and returns; the second makes it 2 and the
  // shield falls. A limit of 0 or less falls at the first arrow.
  if (++count < CanTakeDemage) return;
  block = true;
  transform().SetParent(nullptr, true);
  Rigidbody* body = GetComponent<Rigidbody>();
  // A shield without a body of its own gets one here, since it needs one to fall.
  if (!body) body = &gameObject().AddComponent<Rigidbody>();
  body->SetIsKinematic(false);
  body->SetUseGravity(true);
}

}  // namespace wb
