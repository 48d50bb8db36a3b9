#pragma once
// WolfBoss: the wolf bosses (kinds 23 and 28), chosen by their templates.
// Until its own behaviour loop is written it moves and dies like any enemy; the calls the
// enemy code and the animation events make on it already exist, so its kind can be created.

#include "enemies/EnemyController.h"

namespace wb {

class WolfBoss : public EnemyController {
  WB_COMPONENT(WolfBoss)
};

}  // namespace wb
