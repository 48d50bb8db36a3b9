#pragma once
// EnemyTheDragonBoss: the dragon boss (kind 25). It stops a drawn 2-5 m short of its waypoint and
// breathes fire from then on: each fire event of its attack clip has its fire handler send two of
// its ten fireballs, one after the other, to the gate.

#include <vector>

#include "enemies/EnemyController.h"

namespace wb {

class ArrowInfo;
class AudioSource;
class EnemyTheDragonBossFireHandler;

class EnemyTheDragonBoss : public EnemyController {
  WB_COMPONENT(EnemyTheDragonBoss)
 public:
  static constexpr int kFireballs = 10;

  Ref<Transform> MyTargetDirection;  // the gate point it aims at, set when the level sends it
  float distance = 0;
  float MinMyShootingRange = 2;
  float MaxMyShootingRange = 5;
  float ShootingRange = 0;
  Ref<ArrowInfo> WeaponPrefab;
  std::vector<Ref<ArrowInfo>> MyWeapons;
  int MyWeaponsCount = 0;
  Ref<Transform> FirePosition;  // the mouth
  Ref<EnemyTheDragonBossFireHandler> ETDBFH;
  Ref<AudioSource> EnemyTheDragonBossFireAudioSource;  // not played
  Vector3 dir;
  bool Locked = false;

  void Awake() override;
  void OnEnable() override { MyOnEnable(); }
  void BatchUpdate() override { EnemyCatapultrUpdate(); }
  void OnTriggerEnter(Collider& other) override { MyOnTriggerEnter(other); }

  void EnemyCatapultrUpdate();  // the lock test
  void DragonFire();            // a fire event of the attack clip
  void CreateMyWeapons();
  void IncreaseArrowCount();
  ArrowInfo* GetMyWeapon(bool IncreaseIndex);

 private:
  void Lock();
};

}  // namespace wb
