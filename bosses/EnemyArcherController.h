#pragma once
// EnemyArcherController: the mercenary archer (kind 15). It walks like any enemy, stops a drawn
// 2-5 m short of its waypoint, turns side-on to the gate and shoots in a loop driven by its shoot
// clip: the ready event nocks and draws one of its two arrows, the shoot event releases it at
// the gate. Its arrows wait under the arrow pool; the gate area takes their damage.

#include <vector>

#include "enemies/EnemyController.h"

namespace wb {

class ArrowInfo;
class AudioSource;
class BlendShapeController;
class EnemyIKControl;

class EnemyArcherController : public EnemyController {
  WB_COMPONENT(EnemyArcherController)
 public:
  static constexpr int kBowDrawTweenId = 30;   // shared by every archer: a new draw freezes the others'
  static constexpr float kShotForce = 1350;    // newtons per metre to the gate point
  static constexpr int kArrows = 2;

  Ref<BlendShapeController> BlendShapeControllerBow;  // the bow; nocked arrows hang under it
  Ref<Transform> MyTargetDirection;  // the gate point it aims at, set when the level sends it
  float distance = 0;                // last measured distance to the waypoint
  float MinMyShootingRange = 2;
  float MaxMyShootingRange = 5;
  float ShootingRange = 0;           // drawn once at creation
  Ref<ArrowInfo> ArrowPrefab;
  std::vector<Ref<ArrowInfo>> MyArrows;
  int MyArrowsCount = 0;
  Ref<Transform> ArrowReadytoShootIntialBowPosition;  // nock pose, under the bow
  Ref<Transform> ArrowReadytoShootFinalBowPosition;   // fully drawn, under the bow
  Ref<AudioSource> EnemyArcherShootAudioSource;
  Ref<EnemyIKControl> EIKC;
  Vector3 dir;
  RoutineHandle ReadytoShootArrowAnimationCor;
  bool Locked = false;  // has stopped to shoot

  void Awake() override;
  void OnEnable() override { MyOnEnable(); }
  void BatchUpdate() override { EnemyArcherUpdate(); }
  void OnTriggerEnter(Collider& other) override { MyOnTriggerEnter(other); }

  void EnemyArcherUpdate();
  void ReadytoShootArrowAnimation(float time);
  void StopReadytoShootArrowAnimationCor() { StopCoroutine(ReadytoShootArrowAnimationCor); }
  void ReadyMyFirstArrowShoot();  // animation event: nock the next arrow and draw
  void ShootMyArrow();            // animation event: release it
  ArrowInfo* GetMyArrow(bool IncreaseIndex);
  void IncreaseArrowCount();
  void CreateMyArrows();

 private:
  void Lock();
  Routine DelayReadytoShootArrowAnimation(float time);
};

}  // namespace wb
