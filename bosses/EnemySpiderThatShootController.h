#pragma once
// EnemySpiderThatShootController: the shooting spider boss (kind 16), and the base of the
// egg-laying one. It stops a drawn 2-5 m short of its waypoint, faces the gate and spits web balls
// at it: its shoot clip's ready event loads the next of its hundred balls, the shoot event throws
// it. The clip's events reach it through its model's event handler and the enemy manager.

#include <vector>

#include "enemies/EnemyController.h"

namespace wb {

class ArrowInfo;
class AudioSource;

class EnemySpiderThatShootController : public EnemyController {
  WB_COMPONENT(EnemySpiderThatShootController)
 public:
  static constexpr float kShotForce = 100;  // newtons per metre to the gate point
  static constexpr int kBalls = 100;

  Ref<Transform> WeaponShootParent;  // the loaded ball hangs here
  Ref<Transform> MyTargetDirection;  // the gate point it aims at, set when the level sends it
  float distance = 0;
  float MinMyShootingRange = 2;
  float MaxMyShootingRange = 5;
  float ShootingRange = 0;
  Ref<ArrowInfo> WeaponPrefab;
  std::vector<Ref<ArrowInfo>> MyWeapons;
  int MyWeaponCount = 0;
  Ref<Transform> WeaponReadytoShootIntialBowPosition;
  Ref<Transform> WeaponReadytoShootFinalBowPosition;
  Ref<AudioSource> SpiderWeaponShootAudioSource;
  float SpiderWeaponDemage = 0.1f;  // nothing reads it
  Ref<Collider> TrapKillerCollider;  // nothing reads it
  Vector3 dir;
  RoutineHandle ReadytoShootWeaponAnimationCor;
  Ref<ArrowInfo> FireWeapon;  // the loaded ball
  bool Locked = false;

  void Awake() override;
  void OnEnable() override { MyOnEnable(); }
  void BatchUpdate() override { EnemySpiderThatShootUpdate(); }
  void OnTriggerEnter(Collider& other) override { MyOnTriggerEnter(other); }

  void EnemySpiderThatShootUpdate();
  void ReadyMyFirstWeaponShoot();  // animation event, through the enemy manager
  void ShootMyWeapon();            // animation event, through the enemy manager
  void ReadytoShootWeaponAnimation(float time);
  void StopReadytoShootWeaponAnimationCor() { StopCoroutine(ReadytoShootWeaponAnimationCor); }
  void CreateMyWeapons();
  void IncreaseArrowCount();
  ArrowInfo* GetMyWeapon(bool IncreaseIndex);

 protected:
  virtual void PlayShootAnimation();

 private:
  void Lock();
  Routine DelayReadytoShootWeaponAnimation(float time);
};

}  // namespace wb
