/*
 * Holds a load of pieces still until it is struck, then drops them, blasts them and clears them
 * away. OnEnable and Spring mirror each other: one clears stop and freezes the pieces, the other
 * sets stop and frees them. The flag lets one strike through per arming, and Spring checks it
 * again because it can be called without the trigger.
 */
#include "battlefield/TrapOfGravity.h"

#include "enemies/EnemyManager.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Tween.h"
#include "player/ArrowInfo.h"

namespace wb {

void TrapOfGravity::OnEnable() {
  stop = false;
  for (auto& piece : rigidbodies)
    if (Rigidbody* body = piece) {
      body->SetIsKinematic(true);
      body->SetUseGravity(false);
    }
  OnOffBlast(false);
}

void TrapOfGravity::OnTriggerEnter(Collider& other) {
  if (!stop && other.CompareTag("Arrow")) Spring(&other.gameObject());
}

void TrapOfGravity::Spring(GameObject* arrowObject) {
  if (stop) return;
  stop = true;
  // Freed before the blast, since a kinematic body doesn't respond to forces.
  for (auto& piece : rigidbodies)
    if (Rigidbody* body = piece) {
      body->SetIsKinematic(false);
      body->SetUseGravity(true);
    }
  StartCoroutine(ClearPieces(kClearAfter));
  OnOffBlast(true);
  // Without a BlastPosition the blast is centred on the trap itself.
  Vector3 centre = BlastPosition ? BlastPosition->position() : transform().position();
  for (Collider* c : Physics::OverlapSphere(centre, kBlastRadius)) {
    Rigidbody* body = c ? c->attachedRigidbody() : nullptr;
    // Colliders with no body and pieces without the tag are left alone, so the blast doesn't throw
    // other bodies in range.
    if (body && body->gameObject().CompareTag("TrapKillerObject")) body->AddExplosionForce(kBlastForce, centre, 200, 3);
  }
  ArrowInfo* arrow = arrowObject ? arrowObject->GetComponent<ArrowInfo>() : nullptr;
  if (arrow && EnemyManager::instance) EnemyManager::instance->ArrowAdjustmentWhenHitEnemySkin(arrow, &transform(), true);
}

void TrapOfGravity::OnOffBlast(bool value) {
  if (BlastParticles.empty()) return;
  GameObject* first = BlastParticles[0] ? &BlastParticles[0]->gameObject() : nullptr;
  // The first effect's object goes off in both cases; switching it on again below restarts the
  // blast from its beginning.
  if (first) first->SetActive(false);
  for (auto& effect : BlastParticles)
    if (ParticleSystem* p = effect) p->emission.enabled = value;
  if (value && first) {
    first->SetActive(true);
    for (auto& effect : BlastParticles)
      if (ParticleSystem* p = effect) p->Play();
  }
}

Routine TrapOfGravity::ClearPieces(float time) {
  co_await WaitForSeconds(time);
  for (auto& piece : rigidbodies)
    if (Rigidbody* body = piece) Tweens::Scale(&body->transform(), Vector3::zero(), 0.5f).SetEase(Ease::Linear);
  float delay = 0;
  for (auto& piece : rigidbodies) {
    Rigidbody* body = piece;
    if (!body) continue;
    Transform& t = body->transform();
    // Only the colliders and the body are destroyed. The object and its transform stay, because
    // the shrinking tween still needs them.
    for (Collider* c : body->gameObject().GetComponents<Collider>()) Destroy(c);
    Destroy(body);
    Tweens::Scale(&t, Vector3::zero(), 0.5f).SetDelay(delay).SetEase(Ease::Linear);
    // Staggers these tweens by a tenth of a second: the third piece's has a delay of 0.2 s.
    delay += 0.1f;
  }
}

}  // namespace wb
