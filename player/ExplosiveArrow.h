#pragma once
// ExplosiveArrow: what the kinds that blast where they strike share (fire, nuke, flurry, axe,
// acid and, with its own effects, poison). A trigger volume under the arrow, its explosion
// collider, sits at scale 0; a blast swells it for half a second so that the enemies inside take
// the kind's damage (they react to the "ExplosionCollider" tag), plays the explosion effect and
// throws the loose bodies around. Each blast is one routine (Blast), run by GameManager for fire
// and poison and by ArrowSkinManager for the others; its handle is DetonateCor.

#include <vector>

#include "player/ArrowInfo.h"

namespace wb {

class AudioSource;
class Collider;
class EnemyController;
class EnemyDemage;
class ParticleSystem;

class ExplosiveArrow : public ArrowInfo {
 public:
  // One row of the blast family: timing, size and push of one kind's blast.
  struct BlastRow {
    float preMin = 0, preMax = 0;  // random delay before the blast, after the start wait
    float size = 0.85f;            // explosion collider scale while it hurts
    float searchRadius = 2;        // bodies within this are pushed
    float F0 = 12, F1 = 10;        // push strength at A0 arrows per volley and at A1 or more
    float A0 = 18, A1 = 30;
    float pushRadius = 1.5f;       // fall-off radius of the push
    bool shakeCamera = false;      // the nuke's
  };
  static const BlastRow kFire, kPoison, kNuke, kFlurry, kAxe;

  Ref<Transform> ExplosionParticleParent;         // holds the explosion effect between blasts
  std::vector<Ref<ParticleSystem>> ExplosionParticle;  // may be empty; the first one's object moves
  Ref<Collider> ExplosionCollider;                // trigger under the arrow; scale 0 when idle
  Ref<AudioSource> ExplosionSound;
  RoutineHandle DetonateCor;                      // the pending blast, whoever runs it

  void ResetArrow() override { ResetMe(); }
  void OnDisable() override;

  void ResetMe();
  // Every caller passes duration 0: the size changes at once.
  void IncreaseExplosionColliderSize(Vector3 size, float duration);
  void OnOffExplosionParticle(bool value);
  void ResetExplostionParticle();
  void StopDetonateCor();
  // The blast effect's switch and parking place, shared with the grenade's bomblets: on, the first
  // effect's object leaves for the world where it is and plays; off, it waits under `owner`.
  static void SwitchBlastEffect(const std::vector<Ref<ParticleSystem>>& fx, Transform& owner, bool value,
                                AudioSource* sound);
  static void ParkBlastEffect(const std::vector<Ref<ParticleSystem>>& fx, Transform* holder);

  // F = lerp(F0, F1, inverse-lerp(A0, A1, arrows per volley)).
  static float PushStrength(const BlastRow& row, int arrowsPerVolley);
  // The blast routine of the family; `enemy` and `enemyDamage` matter only to the poison.
  static Routine Blast(Ref<ExplosiveArrow> A, BlastRow row, float time, Ref<EnemyController> enemy,
                       Ref<EnemyDemage> enemyDamage);

 protected:
  virtual void BeforeExplosiveReset() {}  // the kind's own first step of the reset
  // Step 3 start of a blast (the poison poisons here) and step 4's effect.
  virtual void BlastBegins(EnemyController*, EnemyDemage*) {}
  virtual void BlastEffectOn() { OnOffExplosionParticle(true); }
  void ResetExplosionCollider();  // scale 0, tag "ExplosionCollider" (an enemy's: hidden)
  void StraightenMesh();          // ends a spin: the mesh's tweens stop, its angles back to zero
};

}  // namespace wb
