#pragma once
// PoisonArrow: the poison kind. Where it strikes, a poison cloud bursts after a short delay and
// throws the loose bodies around (the poison row of the blast family, run by GameManager). A
// struck enemy is poisoned: the first poison arrow on it slows it and leaves its clinging poison
// on the enemy's PoisonBone; every poison arrow (re)starts the enemy's damage over time, whose
// end takes the clinging poison back (resetPoisonArrowParticle).

#include <vector>

#include "player/ExplosiveArrow.h"

namespace wb {

class EnemyController;
class EnemyDemage;
class ParticleSystem;

class PoisonArrow : public ExplosiveArrow {
  WB_COMPONENT(PoisonArrow)
 public:
  static constexpr float kPoisonedSpeed = 0.275f;   // enemyspeed while poisoned
  static constexpr float kBossScale = 3;            // the clinging poison on a boss
  static constexpr float kCloudScale = 0.2f;        // the cloud's own scale, held and let go

  Ref<Transform> PoisonParticleParent;              // holds the cloud between hits
  Ref<ParticleSystem> PoisonArrowParticle;          // clings to a poisoned enemy
  std::vector<Ref<ParticleSystem>> PoisonHitParticles;  // the cloud at the hit; may be empty

  void ResetArrow() override;

  // The hit dispatch's entry point (enemy and enemyDamage null on the ground); `time` is not used.
  void PoisonArrowHitEnemy(EnemyController* enemy, EnemyDemage* enemyDamage, float time);
  void PoisonEffect(EnemyController* enemy, EnemyDemage* enemyDamage);
  void OnOffPoisonHitParticles(bool value);
  void OnOffPosionArrow(bool value);
  void resetPoisonArrowParticle();

 protected:
  void BlastBegins(EnemyController* enemy, EnemyDemage* enemyDamage) override;
  void BlastEffectOn() override { OnOffPoisonHitParticles(true); }
};

}  // namespace wb
