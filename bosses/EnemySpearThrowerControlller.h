#pragma once
// EnemySpearThrowerControlller: the spear thrower (kind 19). It walks like any enemy, stops a
// drawn 2-5 m short of its waypoint, faces the gate and throws one of its two spears at each throw
// event of its attack clip. It finds the gate point itself on its first frame.

#include <vector>

#include "enemies/EnemyController.h"

namespace wb {

class ArrowInfo;
class AudioSource;

class EnemySpearThrowerControlller : public EnemyController {
  WB_COMPONENT(EnemySpearThrowerControlller)
 public:
  static constexpr float kThrowForce = 1350;  // newtons per metre to the gate point
  static constexpr int kSpears = 2;

  Ref<Transform> MyTargetDirection;  // the gate point, found on the first frame
  float distance = 0;
  float MinMyShootingRange = 2;
  float MaxMyShootingRange = 5;
  float ThrowingRange = 0;           // drawn once at creation
  Ref<ArrowInfo> SpearPrefab;
  std::vector<Ref<ArrowInfo>> MySpears;
  int MySpearsCount = 0;
  Ref<Transform> SpearThrowerReadytoShootPosition;  // in the throwing hand
  Ref<AudioSource> EnemySpearThrowerAudioSource;
  Vector3 dir;
  RoutineHandle ReadytoThrowSpearAnimationCor;
  bool Locked = false;

  void Awake() override;
  void OnEnable() override { MyOnEnable(); }
  void Start() override;
  void BatchUpdate() override { SpearThrowerUpdate(); }
  void OnTriggerEnter(Collider& other) override { MyOnTriggerEnter(other); }

  void SpearThrowerUpdate();
  void ReadytoThrowSpearAnimation(float time);
  void StopReadytoThrowSpearAnimationCor() { StopCoroutine(ReadytoThrowSpearAnimationCor); }
  void ReadyMyFirstSpear();
  void ThrowMySpear();  // animation event: the spear leaves the hand
  ArrowInfo* GetMySpear(bool IncreaseIndex);
  void IncreaseSpearCount();
  void CreateMySpears();

 private:
  void Lock();
  Routine DelayReadytoThrowSpearAnimation(float time);
};

}  // namespace wb
