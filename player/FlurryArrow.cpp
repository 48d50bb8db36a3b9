/*
 * Passes the arrow and its delay to ArrowSkinManager, if there is one.
 */
#include "player/FlurryArrow.h"

#include "player/ArrowSkinManager.h"

namespace wb {

void FlurryArrow::Detonate(float time) {
  if (ArrowSkinManager* skins = ArrowSkinManager::instance) skins->FlurryArrowDetonate(*this, time);
}

}  // namespace wb
