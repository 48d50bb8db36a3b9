/*
 * Hides the arrow's mesh and particle trail when it detonates, hands the blast to
 * ArrowSkinManager, and shows the mesh again before a reset.
 */
#include "player/NukeArrow.h"

#include "platform/Effects.h"
#include "player/ArrowSkinManager.h"

namespace wb {

void NukeArrow::Detonate(float time) {
  if (mesh_) mesh_->SetEnabled(false);
  OnOffParticleTrail(false);
  if (ArrowSkinManager* skins = ArrowSkinManager::instance) skins->NukeArrowDetonate(*this, time);
}

void NukeArrow::BeforeExplosiveReset() {
  if (mesh_) mesh_->SetEnabled(true);
}

}  // namespace wb
