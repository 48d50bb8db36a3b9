/*
 * Poisons the enemy an arrow strikes: slows it, hangs bubbles on its body and starts damage over
 * time. PoisonArrowHitEnemy passes the hit to GameManager, while BlastBegins plays the sound and
 * applies PoisonEffect. Both particle effects leave the arrow during this, so ResetArrow must
 * bring them back before the arrow is used again.
 */
#include "player/PoisonArrow.h"

#include "core/GameManager.h"
#include "enemies/AnimatorController.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyDemage.h"
#include "interface/SoundManager.h"
#include "platform/Animation.h"
#include "platform/Effects.h"
#include "player/ArrowSkinManager.h"

namespace wb {

void PoisonArrow::ResetArrow() {
  ResetMySelf();
  OnOffPoisonHitParticles(false);
  resetPoisonArrowParticle();
}

void PoisonArrow::PoisonArrowHitEnemy(EnemyController* enemy, EnemyDemage* enemyDamage, float) {
  if (GameManager* gm = GameManager::instance) gm->PoisonArrowDetonate(*this, enemy, enemyDamage, 0);
}

void PoisonArrow::BlastBegins(EnemyController* enemy, EnemyDemage* enemyDamage) {
  if (SoundManager* sounds = SoundManager::instance) {
    int kind = ArrowSkinManager::instance ? ArrowSkinManager::instance->currentArrowIndex : 6;
    sounds->PlayArrowDamageSound(kind, AS);
  }
  PoisonEffect(enemy, enemyDamage);
}

void PoisonArrow::PoisonEffect(EnemyController* enemy, EnemyDemage* enemyDamage) {
  if (!enemy || !enemy->AC || !enemy->AC->animator || !enemyDamage || enemy->dead) return;
  Animator& animator = *enemy->AC->animator;
  const bool boss = enemy->AmIBoss();
  if (boss && PoisonArrowParticle) {
    Transform& fx = PoisonArrowParticle->transform();
    // Multiplies the present scale, so it relies on resetPoisonArrowParticle having set it back to
    // one; otherwise the factor would build up over repeated boss hits.
    fx.SetLocalScale(fx.localScale() * kBossScale);
  }
  // Only the first poison hit slows the enemy and attaches bubbles. A second pass would store
  // kPoisonedSpeed in myCurrentSpeed and lose the enemy's normal speed.
  if (!enemy->HitByPoison) {
    if (PoisonArrowParticle && enemy->PoisonBone) {
      Transform& fx = PoisonArrowParticle->transform();
      fx.SetParent(enemy->PoisonBone.get(), false);  // keeps its own scale: the bubbles' size
      fx.SetLocalPosition(Vector3::zero());
      fx.SetLocalEulerAngles(Vector3::zero());
      OnOffPosionArrow(true);
    }
    enemy->FirstPoisonArrow = this;
    animator.speed = boss ? 0.5f : 0.2f;
    enemy->myCurrentSpeed = enemy->enemyspeed;
    enemy->enemyspeed = kPoisonedSpeed;
  }
  enemy->HitByPoison = true;
  // Runs for later poison hits too, not only the first.
  enemy->DamageOverTime(6, 0, this, enemyDamage);
}

void PoisonArrow::OnOffPoisonHitParticles(bool value) {
  if (PoisonHitParticles.empty()) return;
  if (ParticleSystem* first = PoisonHitParticles.front()) {
    GameObject& fx = first->gameObject();
    fx.SetActive(false);
    if (value) {
      fx.SetActive(true);
      // Let go in place, the cloud stays where the arrow struck even if the arrow moves on. The
      // else branch hangs it back under its parent for the next shot.
      fx.transform().SetParent(nullptr, true);
      fx.transform().SetEulerAngles(Vector3::zero());
      // The same cloud wherever the arrow stuck: what it was held by scales nothing once let go.
      fx.transform().SetLocalScale(Vector3::one() * kCloudScale);
    } else {
      fx.transform().SetParent(PoisonParticleParent.get(), false);
      fx.transform().SetLocalPosition(Vector3::zero());
      fx.transform().SetLocalEulerAngles(Vector3::zero());
      fx.transform().SetLocalScale(Vector3::one() * kCloudScale);
    }
  }
  // Only the first system is moved and switched, but emission is set on each one in the list.
  for (const Ref<ParticleSystem>& ps : PoisonHitParticles)
    if (ps) ps->emission.enabled = value;
}

void PoisonArrow::OnOffPosionArrow(bool value) {
  if (!PoisonArrowParticle) return;
  PoisonArrowParticle->gameObject().SetActive(value);
  PoisonArrowParticle->emission.enabled = value;
}

void PoisonArrow::resetPoisonArrowParticle() {
  if (PoisonArrowParticle) {
    Transform& fx = PoisonArrowParticle->transform();
    // Takes the bubbles back from the enemy's bone; left there, they would stay with that enemy
    // while the arrow flies again.
    fx.SetParent(&transform(), false);
    fx.SetLocalPosition(Vector3::zero());
    fx.SetEulerAngles(Vector3::zero());
    fx.SetLocalScale(Vector3::one());
    fx.gameObject().SetActive(false);
    OnOffPosionArrow(false);
  }
  // Also done for an arrow without bubbles, so no detonation left from the last flight runs on
  // into the next.
  StopDetonateCor();
  ResetExplosionCollider();
}

}  // namespace wb
