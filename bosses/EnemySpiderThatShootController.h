#pragma once
// EnemySpiderThatShootController: the shooting spider boss (kind 16): stops and spits web balls at the gate.
// Until its own behaviour loop is written it moves and dies like any enemy; the calls the
// enemy code and the animation events make on it already exist, so its kind can be created.

#include "enemies/EnemyController.h"

namespace wb {

class EnemySpiderThatShootController : public EnemyController {
  WB_COMPONENT(EnemySpiderThatShootController)
 public:
  Ref<Transform> MyTargetDirection;  // the gate point it aims at, set when the level sends it
  void ReadyMyFirstWeaponShoot() {}  // animation event: ready the web ball
  void ShootMyWeapon() {}            // animation event: spit it
};

}  // namespace wb
