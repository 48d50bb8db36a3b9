/*
 * Passes the arrow and its fuse time to GameManager, if there is one.
 */
#include "player/FireArrow.h"

#include "core/GameManager.h"

namespace wb {

void FireArrow::Detonate(float time) {
  if (GameManager* gm = GameManager::instance) gm->FireArrowDetonate(*this, time);
}

}  // namespace wb
