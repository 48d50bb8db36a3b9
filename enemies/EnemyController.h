#pragma once
// EnemyController: the root component of every enemy and the base of every special enemy. It
// walks the enemy to its waypoint under its own gravity probe, holds its hit counters, takes
// explosion and poison effects, runs its death (ragdoll or boss death) and removes it 5 s (a
// boss 10 s) later. Ticked by UpdateManager through BatchUpdate; kind rules come from
// EnemyManager, hits arrive through the EnemyDemage receivers it puts on its body parts.
//
// Template layout it expects: the root carries this, a CharacterController (CC), a Rigidbody
// (rig) and an AudioSource (AS) and is tagged "Enemy"; a child model carries the Animator and
// the AnimatorController (AC); under the model the bones, each with a Rigidbody, most with a
// CharacterJoint and a collider, the head bone tagged "Head".
//
// Subclasses override BatchUpdate (calling MyUpdate where they want the walk) and replace the
// creation, enable and trigger hooks with their own, calling MyAwake, MyOnEnable and
// MyOnTriggerEnter from them.

#include <vector>

#include "core/IBatchUpdate.h"
#include "enemies/EnemyType.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace wb {

class AnimatorController;
class AudioSource;
class EnemyDemage;
class ParticleSystem;
class PoisonArrow;

class EnemyController : public Component, public IBatchUpdate {
  WB_COMPONENT(EnemyController)
 public:
  EnemyType MyType;                 // the enemy's own kind record; Run is overwritten at creation
  Ref<AnimatorController> AC;       // the model's animation wrapper
  Ref<CharacterController> CC;      // moves the root; destroyed at a ragdoll death
  float enemyspeed = 1;             // forward speed, world units per second
  std::vector<Ref<Rigidbody>> rigidID;               // the body parts' bodies (found at creation)
  std::vector<Ref<CharacterJoint>> characterJointID;
  std::vector<Ref<CapsuleCollider>> capsuleColliderID;
  std::vector<Ref<BoxCollider>> BoxColliderID;
  bool dead = false;                // the per-frame step and all damage have stopped
  bool dontmove = false;            // held in place; gravity still applies
  Ref<Rigidbody> rig;               // the root's body
  int Hits = 0;                     // body damage taken so far
  int ShieldHits = 0;               // shield damage taken so far
  int MaxHitToTake = 2;             // body damage at which the enemy dies
  int MaxShieldHitToTake = 2;       // shield damage at which the shield breaks
  Vector3 Velocity;                 // falling velocity; only y changes, never reset on landing
  bool ApplyGravity = false;        // the ground probe and falling are active
  int GroundLayer = 0;              // layer mask the probe hits
  bool isGrounded = false;          // result of the last probe
  float gravity = 9.81f;            // m/s²
  float gravityapplySpeed = 1;      // factor on gravity
  float myCurrentSpeed = 0;         // enemyspeed saved while poison or thunder slows the enemy
  EnemyType enemytype;              // second kind record, read by the launchers' event handlers
  Ref<Transform> Direction;         // the waypoint it walks towards and faces
  Ref<Transform> RayCastTransform;  // origin and orientation of the ground probe
  Ref<Transform> ArrowIndicator;    // tutorial pointer above it; may be empty
  PhysicMaterial physicMaterial;    // given to every capsule and box collider at creation
  Ref<Transform> Shield;            // the shield object; may be empty
  std::vector<Ref<ParticleSystem>> MyBloodList;  // 3 pooled blood effects
  int MyBloodListCount = 0;         // next blood effect to hand out
  bool AmIShieldEnemy = false;      // the kind carries a shield
  bool AmIUsingShield = false;      // the shield is still held: hits go to it
  bool ExpolsionDeath = false;      // dying: no more damage, no second death
  Ref<AudioSource> AS;              // plays this enemy's sounds
  float doordamage = 0.01f;         // gate life removed per door strike
  Ref<ParticleSystem> DamageParticle;  // replayed at each door strike; may be empty
  Ref<Transform> PoisonBone;        // where a poison effect clings
  bool HitByPoison = false;         // a poison timer is running
  bool HitByThunderArrow = false;   // a thunder arrow has slowed it
  RoutineHandle DamageOverTimeCor;  // the running poison timer
  Ref<PoisonArrow> FirstPoisonArrow;  // the poison arrow whose effect clings to it
  bool HitByGaintArrow = false;     // nothing reads it
  bool IAmBossThatHitDoorMoreThenOnce = false;  // this boss strikes the gate instead of breaking it
  bool disappeare = false;          // removed from the scene
  RaycastHit hit;                   // scratch result of the ground probe (transient pointers)
  bool blockdamage = false;         // trigger entries are ignored (after an explosion took the shield)
  RoutineHandle PushBackWordCor;    // the running push-back

  // ---- engine hooks (subclasses may replace the first, second and fourth) ----
  void Awake() override { MyAwake(); }
  void OnEnable() override { MyOnEnable(); }
  void Start() override;  // the first-frame step
  void OnTriggerEnter(Collider& other) override { MyOnTriggerEnter(other); }

  // ---- the enemy's steps ----
  void MyAwake();
  void MyOnEnable();
  void BatchUpdate() override { MyUpdate(); }
  void MyUpdate();
  void MyOnTriggerEnter(Collider& other);
  void AdjustEnemySpeed(const EnemyType& t);

  // ---- damage and death ----
  void EnemyDeath(bool headShot);  // headShot is not consulted
  void DeadEffect();               // the ragdoll
  void BecomeRagdoll();            // bones to physics, animator and controller gone
  void EffectOfExplosionCollider();            // with the current arrow kind's damage
  void EffectOfExplosionCollider(int damage);  // a grenade blast
  void DirectDeadthFromExplosionCollider();
  void DamageOverTime(float MaxDamageTime, float time, PoisonArrow* PA, EnemyDemage* ED);  // only time and ED are used
  void StopDamageOverTimeCor();
  void PushBackWord(EnemyController* ec, float time);
  EnemyDemage* GetEnemyDemage() const;  // on the first body part, or null
  void UpdateBossHealthBar();
  // True when the body (or the shield) is finished, counting the stored damage upgrade level.
  bool IsEnemySurvivedHits() const;
  bool IsEnemySurvivedHitsWithShield() const;
  void EnableDamageParticle();          // restarts the door-strike effect
  ParticleSystem* GetMyBloodParticle();  // the next of the 3 pooled blood effects; null without any

  // ---- kind tests ----
  bool AmIBoss() const;
  bool AmIArcher() const { return MyType.isMercenaryArcherWithOnlyBow(); }
  bool AmIEnemyCatapult() const { return MyType.isEnemyCatapult(); }
  bool AmIBossWithNoWeapon() const { return MyType.isOgerBossEnemyWithNoWeapon(); }
  bool AmIBossWithWeapon() const { return MyType.isOgerBossEnemyWithWeapon(); }
  bool AmIBossWithWeaponShield() const { return MyType.isOgerBossEnemyWithWeaponShield(); }
  bool AmIBossWithSpiderBossThatShoot() const { return MyType.isSpiderBossThatShoot(); }
  bool AmISpiderBoss() const { return MyType.isSpiderBossThatShoot(); }
  bool AmIEnemySpiderThatLayEggsBoss() const { return MyType.isEnemySpiderThatLayEggsBoss(); }
  bool AmIEnemyThiefThatPlaceBomb() const { return MyType.isEnemyThiefThatPlaceBomb(); }
  bool AmIEnemySpearThrower() const { return MyType.isEnemySpearThrower(); }
  bool AmIEnemyBuffaloBossTheDestroyer() const { return MyType.isBuffaloBossTheDestroyer(); }
  bool AmIBuffaloBossTheDestoryerThatShootBallista() const { return MyType.isBuffaloBossTheDestoryerThatShootBallista(); }
  bool AmIEnemyBuffaloTheDestoryerThatShootBallista() const { return MyType.isEnemyBuffaloTheDestoryerThatShootBallista(); }
  bool AmIEnemyWolfBoss() const { return MyType.isEnemyWolfBoss(); }
  bool AmIEnemyMiniWolfBoss() const { return MyType.isEnemyMiniWolfBoss(); }
  bool AmIEnemyDemonBoss() const { return MyType.isEnemyDemonBoss(); }
  bool AmIEnemyTheDragonBoss() const { return MyType.isEnemyTheDragonBoss(); }
  bool AmIRomanEnemyThatHoldWeaponShieldOnTheirHead() const { return MyType.isRomanEnemyThatHoldWeaponShieldOnTheirHead(); }
  bool AmISpartanWithShieldThatDeflectsArrows() const { return MyType.isSpartanWithShieldThatDeflectsArrows(); }

 private:
  void GetAllCharacterJoint();
  void OnOffRigibodies(bool value);  // kinematic = value, gravity = !value on every body part
  void ApplyScript();
  void CreateMyBloodParticleSystem();
  void ICollideWithThem(Transform& t);
  void delayEffectOfExplosionCollider(int damage);
  void DisappeareMySelf(float delay);
  Routine RemoveEnemiesBurden(float time);
  Routine RagdollWhenFree();       // BecomeRagdoll once this frame has a turn left
  Routine DelayDamageOverTime(float time, Ref<EnemyDemage> ED);
  Routine DelayPushBackWordCor(Ref<EnemyController> ec, float time);
};

}  // namespace wb
