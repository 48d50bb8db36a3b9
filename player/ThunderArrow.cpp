/*
 * Runs a thunder shot from the hit to the end of its chain. ThunderTime retires the projectile and
 * calls ThunderEffect, which stops the arrow and, on an enemy, opens the detector's search volume.
 * A caught enemy leads to a hop, after which the damage handler calls ThunderEffect again or ends
 * the chain. ResetMe must run before the arrow is reused, since the counter, the list of struck
 * enemies and pending tweens belong to one shot.
 */
#include "player/ThunderArrow.h"

#include "core/GameManager.h"
#include "interface/SoundManager.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Tween.h"
#include "player/ArrowSkinManager.h"
#include "player/ThunderArrowDetector.h"

namespace wb {

namespace {
constexpr float kBallInFlight = 0.02f;  // the lightning ball's scale on the flying arrow
constexpr float kBallStruck = 0.1f;     // ... once it struck an enemy
}  // namespace

void ThunderArrow::ResetMe() {
  ResetMySelf();
  // A hop still under way when the pool takes the arrow again ends here.
  Tweens::Kill(&transform());
  ResetthunderArrowDetectorCollider();
  // The trail stays at scale zero in flight; the detector enlarges it when a hop starts.
  for (const Ref<ParticleSystem>& ps : ParticleTrail)
    if (ps) ps->transform().SetLocalScale(Vector3::zero());
  ThunderParticlesChangeScale(Vector3::one() * kBallInFlight);
  OnOffThunderParticlesTrail(true);
  if (ThunderArrowDetector* d = thunderArrowDetector) d->clearEverything();
  IJustHitNumberOfEnemies = 0;
  struckByChain.clear();
}

void ThunderArrow::ThunderParticlesChangeScale(Vector3 scale) {
  if (!ThunderParticles.empty() && ThunderParticles.front()) ThunderParticles.front()->transform().SetLocalScale(scale);
}

void ThunderArrow::OnOffThunderParticlesTrail(bool value) {
  if (ThunderParticles.empty() || !ThunderParticles.front()) return;
  ThunderParticles.front()->gameObject().SetActive(value);
  for (const Ref<ParticleSystem>& ps : ParticleTrail) {
    if (!ps) continue;
    // Particles left from the last use would otherwise show again at their old places.
    if (value) ps->Clear();
    ps->emission.enabled = value;
  }
}

void ThunderArrow::ResetthunderArrowDetectorCollider() {
  ThunderArrowDetector* d = thunderArrowDetector;
  if (!d || !d->collider_) return;
  Transform& volume = d->collider_->transform();
  // A closing tween still waiting from an earlier search must not act on the next shot.
  Tweens::Kill(&volume);
  volume.SetLocalScale(Vector3::zero());
}

void ThunderArrow::ThunderTime(bool hitEnemy) {
  // StickToGround reacts to "Arrow" and "EnemyArrow", so a retagged arrow is ignored if it touches
  // the ground later.
  gameObject().tag = "Un";
  ThunderEffect(hitEnemy);
  // ThunderEffect has just switched the particle trail on, so a ground hit turns it off again
  // here.
  if (!hitEnemy) {
    OnOffThunderParticlesTrail(false);
    OnOffParticleTrail(false);
    return;
  }
  ThunderParticlesChangeScale(Vector3::one() * kBallStruck);
  if (SoundManager* sounds = SoundManager::instance) {
    int kind = ArrowSkinManager::instance ? ArrowSkinManager::instance->currentArrowIndex : 3;
    sounds->PlayArrowDamageSound(kind, AS);
  }
}

void ThunderArrow::Stop() {
  if (rig) {
    rig->SetIsKinematic(true);
    rig->SetUseGravity(false);
    rig->SetVelocity(Vector3::zero());
  }
  Allow = false;
  gameObject().tag = "Un";
  StopDisableMeCor();
  StopTrailCor();
  if (col) col->SetEnabled(false);
  if (Trail) Trail->SetEnabled(false);
  if (mesh_) Tweens::Pause(&mesh_->transform());
}

void ThunderArrow::ThunderEffect(bool hitEnemy) {
  OnOffParticleTrail(true);
  if (Trail) {
    Trail->gameObject().SetActive(true);
    Trail->SetEnabled(true);
  }
  Stop();
  if (!hitEnemy) return;
  if (mesh_) mesh_->SetEnabled(false);
  ThunderArrowDetector* d = thunderArrowDetector;
  if (d && d->collider_) {
    // Lowers the detector's stop flag so it can take a target again; struckByChain is kept, so
    // earlier targets stay excluded.
    d->clearEverything();
    Transform& volume = d->collider_->transform();
    volume.SetLocalScale(Vector3::one() * kSearchScale);
    // After a hop the previous search's close may still be pending and would shut this one early.
    Tweens::Kill(&volume);
    // The search stays open a little longer than the hops it may start.
    Ref<ThunderArrow> self = this;
    // With the defaults the delay is 1 + 0.025 * 2 = 1.05 s, against 16 * 0.025 = 0.4 s for one
    // hop. The zero duration then shuts the volume at once.
    Tweens::Scale(&volume, Vector3::zero(), 0)
        .SetEase(Ease::Linear)
        .SetDelay(1 + ThunderArrowBounceEffectSpeed * float(ICanHitNumberOfEnemies))
        .OnComplete([self] {
          if (!self) return;
          self->OnOffThunderParticlesTrail(false);
          self->OnOffParticleTrail(false);
        });
  }
  Explode();
  if (SoundManager* sounds = SoundManager::instance) sounds->PlayThunderArrowBounceSound(AS);
}

void ThunderArrow::Explode() {
  if (GameManager* gm = GameManager::instance) gm->PushBodiesAround(transform().position(), 1, 1.5f, 1, 1);
}

}  // namespace wb
