#pragma once
// BuffaloBossTheDestoryerThatShootBallista: the buffaloes carrying a ballista (kinds 21 and 29): they stop and shoot bolts at the gate.
// Until its own behaviour loop is written it moves and dies like any enemy; the calls the
// enemy code and the animation events make on it already exist, so its kind can be created.

#include "enemies/EnemyController.h"

namespace wb {

class BuffaloBossTheDestoryerThatShootBallista : public EnemyController {
  WB_COMPONENT(BuffaloBossTheDestoryerThatShootBallista)
 public:
  Ref<Transform> MyTargetDirection;  // the gate point it aims at, set when the level sends it
};

}  // namespace wb
