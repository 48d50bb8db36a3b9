#pragma once
// EnemySpiderThatLayEggsBossController: the egg-laying spider boss (kind 27): lays eggs that hatch spider children.
// Until its own behaviour loop is written it moves and dies like any enemy; the calls the
// enemy code and the animation events make on it already exist, so its kind can be created.

#include "enemies/EnemyController.h"

namespace wb {

class EnemySpiderThatLayEggsBossController : public EnemyController {
  WB_COMPONENT(EnemySpiderThatLayEggsBossController)
 public:
  Ref<Transform> MyTargetDirection;  // the gate point it aims at, set when the level sends it
  void ReadyMyFirstWeaponShoot() {}  // animation event: ready the egg
  void ShootMyWeapon() {}            // animation event: lay it
  void IDie() {}                     // its boss death has begun
};

}  // namespace wb
