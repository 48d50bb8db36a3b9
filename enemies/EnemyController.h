#pragma once
// EnemyController: the root component of every enemy and the base of every special enemy. It
// walks the enemy to its waypoint under its own gravity probe, holds its hit counters, takes
// explosion and poison effects, runs its death and removes it. Ticked by UpdateManager through
// BatchUpdate; the kind rules come from EnemyManager.

#include "core/IBatchUpdate.h"
#include "enemies/EnemyType.h"
#include "platform/Scene.h"

namespace wb {

class AnimatorController;
class AudioSource;
class ParticleSystem;

class EnemyController : public Component, public IBatchUpdate {
  WB_COMPONENT(EnemyController)
 public:
  EnemyType MyType;           // the enemy's own kind record; Run is overwritten at creation
  Ref<AnimatorController> AC; // the model's animation wrapper
  float enemyspeed = 1;       // forward speed, world units per second
  bool dead = false;          // the per-frame step and all damage have stopped
  bool dontmove = false;      // held in place; gravity still applies
  int Hits = 0;               // body damage taken so far
  int ShieldHits = 0;         // shield damage taken so far
  int MaxHitToTake = 2;       // body damage at which the enemy dies
  int MaxShieldHitToTake = 2; // shield damage at which the shield breaks
  EnemyType enemytype;        // second kind record, read by the launchers' event handlers
  Ref<Transform> Direction;   // the waypoint it walks towards and faces
  bool AmIShieldEnemy = false;  // the kind carries a shield
  bool AmIUsingShield = false;  // the shield is still held: hits go to it
  Ref<AudioSource> AS;          // plays this enemy's sounds
  float doordamage = 0.01f;     // gate life removed per door strike
  Ref<ParticleSystem> DamageParticle;  // replayed at each door strike; may be empty
  bool IAmBossThatHitDoorMoreThenOnce = false;  // this boss strikes the gate instead of breaking it

  void BatchUpdate() override {}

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

  void AdjustEnemySpeed(const EnemyType& t);
  void EnableDamageParticle();  // restarts the door-strike effect
};

}  // namespace wb
