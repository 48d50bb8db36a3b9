#pragma once
// EnemyTheDragonBossFireHandler: runs a dragon's volleys. Like the catapult's shoot handler it
// leaves its dragon when created, so a fireball in flight finishes its path after the death.
// A volley is two fireballs, each carried along 21 points of a nearly flat curve in 0.025 s
// steps; a new fire event cuts a running volley short.

#include <vector>

#include "platform/Scene.h"

namespace wb {

class ArrowInfo;
class EnemyTheDragonBoss;

class EnemyTheDragonBossFireHandler : public Component {
  WB_COMPONENT(EnemyTheDragonBossFireHandler)
 public:
  static constexpr int kPerVolley = 2;
  static constexpr float kStepSeconds = 0.025f;

  Ref<EnemyTheDragonBoss> ED;
  RoutineHandle ShootMyWeaponCor;
  int movingPoints = 20;
  float bouncingHeight = 1;  // set to 0.1 before every shot
  std::vector<Vector3> listPositions;
  RoutineHandle ReadytoShootWeaponAnimationCor;

  void Awake() override;

  void ReadytoShootWeaponAnimation(bool recursiveCall, float time);
  ArrowInfo* ReadyMyFirstWeaponShoot();  // the loaded fireball, or null
  void ShootMyWeapon();
  void StopReadytoShootWeaponAnimationCor() { StopCoroutine(ReadytoShootWeaponAnimationCor); }
  void StopShootMyWeaponCor() { StopCoroutine(ShootMyWeaponCor); }

 private:
  bool DragonOut() const;  // dead, gone, or the level is decided
  Routine DelayReadytoShootWeaponAnimation(float time);
  Routine DelayShootMyWeapon();
};

}  // namespace wb
