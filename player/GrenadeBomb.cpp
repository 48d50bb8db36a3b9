/*
 * Runs a bomblet's life as one routine. ThrowGrenade clears the traces of the last throw and
 * starts Throw, which takes the place and heading of the arrow's pointer, launches the body, opens
 * the damage zone, blasts and finally hides the object. The effect handling is borrowed from
 * ExplosiveArrow.
 */
#include "player/GrenadeBomb.h"

#include "core/GameManager.h"
#include "interface/SoundManager.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "player/ExplosiveArrow.h"
#include "player/GrenadeArrow.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"

namespace wb {

void GrenadeBomb::ResetExplostionParticle() {
  ExplosiveArrow::ParkBlastEffect(ExplosionParticle, ExplosionParticleParent.get());
}

void GrenadeBomb::ExplosionEffect(bool value) {
  ExplosiveArrow::SwitchBlastEffect(ExplosionParticle, transform(), value, AS);
  // Set after the effect has left its parent, so 0.15 is its size in the world; the next throw's
  // parking brings it back to 1.
  if (value && !ExplosionParticle.empty() && ExplosionParticle.front())
    ExplosionParticle.front()->transform().SetLocalScale(Vector3::one() * 0.15f);
}

void GrenadeBomb::ThrowGrenade(GrenadeArrow& arrow, float time) {
  if (Trail) {
    Trail->Clear();
    Trail->SetEnabled(false);
  }
  ResetExplostionParticle();
  if (NonTriggerCollider) NonTriggerCollider->SetEnabled(true);
  if (collider_) collider_->SetEnabled(true);
  ExplosionEffect(false);
  // A throw still in progress is dropped, so two never drive the same body.
  StopCoroutine(GrenadeCor);
  GrenadeCor = StartCoroutine(Throw(&arrow, time));
}

Routine GrenadeBomb::Throw(Ref<GrenadeArrow> arrow, float time) {
  co_await WaitForSeconds(time);
  // The pointer makes half a turn in 0.1 s, so up to 0.3 s of delay spreads the bomblets over one
  // and a half turns.
  co_await WaitForSeconds(Random::Range(0.0f, 0.3f));
  if (!arrow) co_return;
  Transform& self = transform();
  self.SetParent(&arrow->transform(), false);
  self.SetLocalScale(Vector3::one() * kThrowScale);
  self.SetLocalPosition(Vector3::zero());
  self.SetLocalEulerAngles(Vector3::zero());
  Transform* dir = arrow->GrenadeShootDirection;
  if (dir) dir->SetParent(nullptr, true);
  self.SetParent(nullptr, true);
  if (rig) {
    rig->SetIsKinematic(false);
    rig->SetUseGravity(true);
  }
  if (dir) {
    // A brief stay under the pointer copies its position and heading; leaving with the world pose
    // kept preserves both.
    self.SetParent(dir, true);
    self.SetLocalPosition(Vector3::zero());
    self.SetLocalEulerAngles(Vector3::zero());
    self.SetParent(nullptr, true);
  }
  // The lift comes before the force, so the bomblet starts above the landing point.
  self.SetPosition(self.position() + Vector3::up() * 0.3f);
  if (rig) rig->AddForceAtPosition(self.forward() * kThrowForce, self.position(), ForceMode::Force);
  if (Trail) Trail->SetEnabled(true);
  co_await WaitForSeconds(Random::Range(0.5f, 1.5f));

  if (collider_) {
    Transform& zone = collider_->transform();
    // The zone grows from 0 to 5 in 0.35 s and stays open through the blast until the last step.
    zone.SetLocalScale(Vector3::zero());
    Tweens::Kill(&zone);
    Tweens::Scale(&zone, Vector3::one() * kZoneScale, 0.35f).SetEase(Ease::Linear);
  }
  co_await WaitForSeconds(1.25f);

  // Frozen before the blast, so the body stops rolling and the push is centred on a resting point.
  if (rig) {
    rig->SetIsKinematic(true);
    rig->SetUseGravity(false);
  }
  ExplosionEffect(true);
  PlayerManager* pm = PlayerManager::instance;
  const int arrows = pm && pm->currentplayer ? pm->currentplayer->ArrowRange : 1;
  // Up to 18 arrows give 20, 24 give 15, and 30 or more give 10.
  const float F = Mathf::Lerp(20, 10, Mathf::InverseLerp(18, 30, float(arrows)));
  if (GameManager* gm = GameManager::instance) gm->PushBodiesAround(self.position(), kSearchRadius, F, 1.5f, F, layer_);
  co_await WaitForSeconds(0.4f);

  if (collider_) collider_->transform().SetLocalScale(Vector3::zero());
  // Comes last because the routine runs on this very object.
  gameObject().SetActive(false);
}

}  // namespace wb
