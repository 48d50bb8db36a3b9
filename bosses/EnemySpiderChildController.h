#pragma once
// EnemySpiderChildController: a spider child hatched by the egg-laying boss, chosen by its template.
// Until its own behaviour loop is written it moves and dies like any enemy; the calls the
// enemy code and the animation events make on it already exist, so its kind can be created.

#include "enemies/EnemyController.h"

namespace wb {

class EnemySpiderChildController : public EnemyController {
  WB_COMPONENT(EnemySpiderChildController)
};

}  // namespace wb
