#pragma once
// BuffaloBossTheDestoryerThatShootBallista: the buffaloes carrying a ballista (kinds 21, a boss,
// and 29). Built like the enemy archer: it stops a drawn 2-5 m short of its waypoint, faces the
// gate, and its attack clip's events load one of its three bolts, shoot it and strike the gate.

#include <vector>

#include "enemies/EnemyController.h"

namespace wb {

class ArrowInfo;
class AudioSource;

class BuffaloBossTheDestoryerThatShootBallista : public EnemyController {
  WB_COMPONENT(BuffaloBossTheDestoryerThatShootBallista)
 public:
  static constexpr float kShotForce = 100;  // newtons per metre to the gate point
  static constexpr int kBolts = 3;

  Ref<Transform> WeaponShootParent;  // the loaded bolt hangs here
  Ref<Transform> MyTargetDirection;  // the gate point it aims at, set when the level sends it
  float distance = 0;
  float MinMyShootingRange = 2;
  float MaxMyShootingRange = 5;
  float ShootingRange = 0;
  Ref<ArrowInfo> WeaponPrefab;
  std::vector<Ref<ArrowInfo>> MyWeapons;
  int MyWeaponCount = 0;
  Ref<Transform> WeaponReadytoShootIntialPosition;
  Ref<Transform> WeaponReadytoShootFinalPosition;
  Ref<AudioSource> BuffaloTheDestoryerThatShootBallistaAudioSource;
  float BuffaloTheDestoryerThatShootBallistaWeaponDemage = 0.1f;  // nothing reads it
  Vector3 dir;
  RoutineHandle ReadytoShootWeaponAnimationCor;
  Ref<ArrowInfo> FireWeapon;  // the loaded bolt
  bool Locked = false;

  void Awake() override;
  void OnEnable() override { MyOnEnable(); }
  void BatchUpdate() override;
  void OnTriggerEnter(Collider& other) override { MyOnTriggerEnter(other); }

  void ReadyMyWeaponForShoot();
  void ShootMyWeapon();
  void ReadytoShootWeaponAnimation(float time);
  void CreateMyWeapons();
  void IncreaseArrowCount();
  ArrowInfo* GetMyWeapon(bool IncreaseIndex);

 private:
  void Lock();
  Routine DelayReadytoShootWeaponAnimation(float time);
};

}  // namespace wb
