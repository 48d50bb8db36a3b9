#pragma once
// ThunderArrow: the thunder kind. Striking an enemy, the arrow stops and turns into a ball of
// lightning: its search volume (ThunderArrowDetector) swells for about a second, and the first
// other enemy it catches is struck by the ball, which hops there along an arc in 16 steps (timed
// by ThunderArrowDamageHandler) and deals 6; from there it searches again, up to
// ICanHitNumberOfEnemies further enemies, none of them twice. On the ground the arrow only stops.
// A stopped thunder arrow stays where it is until its pool takes it again.

#include <vector>

#include "player/ArrowInfo.h"

namespace wb {

class EnemyController;
class ParticleSystem;
class ThunderArrowDamageHandler;
class ThunderArrowDetector;

class ThunderArrow : public ArrowInfo {
  WB_COMPONENT(ThunderArrow)
 public:
  static constexpr float kSearchScale = 4;  // the search volume's scale while it is open

  float ThunderArrowBounceEffectSpeed = 0.025f;  // seconds per hop step
  int ICanHitNumberOfEnemies = 2;                // the chain reopens its search after this many hits
  int IJustHitNumberOfEnemies = 0;               // chain hits of the current shot
  Ref<ThunderArrowDetector> thunderArrowDetector;
  Ref<ThunderArrowDamageHandler> thunderArrowDamageHandler;
  Ref<EnemyController> MyEnemyHit;               // the enemy the arrow struck, null on the ground
  std::vector<Ref<ParticleSystem>> ThunderParticles;  // the lightning ball; may be empty
  std::vector<Ref<EnemyController>> struckByChain;    // this shot's chain targets, skipped later

  void ResetArrow() override { ResetMe(); }
  void ResetMe();

  void ThunderTime(bool hitEnemy);    // the hit dispatch's entry point
  void ThunderEffect(bool hitEnemy);  // stop here and, on an enemy, open the search
  void Explode();                     // a small push around the arrow
  static int ThunderDamage(bool firstHit) { return firstHit ? 8 : 6; }
  void ThunderParticlesChangeScale(Vector3 scale);
  void OnOffThunderParticlesTrail(bool value);
  void ResetthunderArrowDetectorCollider();

 private:
  void Stop();  // the projectile stop of a struck arrow, keeping its parent
};

}  // namespace wb
