#pragma once
// EnemyCatapultWeaponShootHandler: works the catapult's arm and flies its stones. It leaves the
// catapult when created (it hangs under the game manager, later the arrow pool), so its routines
// outlive the catapult: a stone in flight when the catapult dies finishes its path. The flight is
// a quadratic Bezier curve of 21 points from the arm to the gate point; the farther the gate, the
// higher the arc and the slower each step.

#include <vector>

#include "platform/Scene.h"

namespace wb {

class EnemyCatapultController;

class EnemyCatapultWeaponShootHandler : public Component {
  WB_COMPONENT(EnemyCatapultWeaponShootHandler)
 public:
  static constexpr float kSwingBackSeconds = 6;  // arm back to its rest angle, reloading
  static constexpr float kThrowAngle = -34;      // arm's local z at the end of a throw
  static constexpr float kFarGate = 13;          // metres at which the slowest, highest arc is reached

  Ref<EnemyCatapultController> ECC;
  RoutineHandle ShootMyWeaponCor;
  int movingPoints = 20;       // Bezier points after the start
  float bouncingHeight = 6;    // arc height, recomputed before every throw
  std::vector<Vector3> listPositions;  // the flight path
  RoutineHandle ReadytoShootWeaponAnimationCor;
  float LaunchSpeed = 0.1f;    // seconds per step of the last flight

  void Awake() override;

  void ReadyMyFirstWeaponShoot();
  void ReadytoShootWeaponAnimation(bool recursiveCall, float time);
  void ShootMyWeapon();
  void WeaponHitInMidAir();
  void StopReadytoShootWeaponAnimationCor() { StopCoroutine(ReadytoShootWeaponAnimationCor); }
  void StopShootMyWeaponCor() { StopCoroutine(ShootMyWeaponCor); }

 private:
  bool CatapultOut() const;  // dead, gone, or the level is decided
  Routine DelayReadytoShootWeaponAnimation(bool recursiveCall, float time);
  Routine DelayShootMyWeapon();
};

}  // namespace wb
