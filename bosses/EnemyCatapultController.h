#pragma once
// EnemyCatapultController: the catapult (kind 22). It rolls on turning wheels, stops a drawn
// 2-5 m short of its waypoint and hands the throwing to its shoot handler, which swings the arm
// and lobs one of its two stones at the gate, over and over. When it dies its pieces fall apart
// under physics and it explodes.

#include <vector>

#include "enemies/EnemyController.h"

namespace wb {

class ArrowInfo;
class AudioSource;
class EnemyCatapultWeaponShootHandler;
class ParticleSystem;

class EnemyCatapultController : public EnemyController {
  WB_COMPONENT(EnemyCatapultController)
 public:
  static constexpr int kStones = 2;
  static constexpr float kPieceMass = 180;  // every piece, whatever the template says

  Ref<Transform> MyTargetDirection;  // the gate point it turns to, set when the level sends it
  float distance = 0;
  float MinMyShootingRange = 2;
  float MaxMyShootingRange = 5;
  float ShootingRange = 0;
  Ref<ArrowInfo> WeaponPrefab;
  std::vector<Ref<ArrowInfo>> MyWeapons;
  int MyWeaponsCount = 0;
  Ref<Transform> ShootingArm;                        // its local z angle swings
  Ref<Transform> WeaponReadytoShootIntialPosition;   // the loaded stone's local angles
  Ref<Transform> WeaponeadytoShootFinalPosition;     // the loaded stone's local position
  Ref<EnemyCatapultWeaponShootHandler> ECWSH;
  Ref<AudioSource> EnemyCatapultShootAudioSource;    // not played: the shot uses AS
  Ref<AudioSource> EnemyCatapultMovementSound;       // rolling
  std::vector<Ref<Transform>> Tyres;
  std::vector<Ref<Rigidbody>> RigidBodies;           // the pieces it breaks into
  std::vector<Ref<ParticleSystem>> ExplosionParticle;  // the death blast
  Vector3 dir;
  bool Locked = false;

  void Awake() override;
  void OnEnable() override { MyOnEnable(); }
  void BatchUpdate() override { EnemyCatapultrUpdate(); }
  void OnTriggerEnter(Collider& other) override { MyOnTriggerEnter(other); }

  void EnemyCatapultrUpdate();
  void CatapultDead();  // from the base death
  void OnOffTyres(bool value);
  void ApplyScriptOnRigidBodies();
  void CreateMyWeapons();
  void OnOffExplosionParticle(bool value);
  void OnOffRigibodies(bool value);  // kinematic = value, gravity = !value on every piece
  void IncreaseArrowCount();
  ArrowInfo* GetMyWeapon(bool IncreaseIndex);

 private:
  void Lock();
};

}  // namespace wb
