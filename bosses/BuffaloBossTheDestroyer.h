#pragma once
// BuffaloBossTheDestroyer: the buffalo destroyer boss (kind 20), chosen by its template.
// Until its own behaviour loop is written it moves and dies like any enemy; the calls the
// enemy code and the animation events make on it already exist, so its kind can be created.

#include "enemies/EnemyController.h"

namespace wb {

class BuffaloBossTheDestroyer : public EnemyController {
  WB_COMPONENT(BuffaloBossTheDestroyer)
};

}  // namespace wb
