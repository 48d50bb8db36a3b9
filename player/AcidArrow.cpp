/*
 * Straightens the mesh before an explosive reset and can kill its running tweens.
 */
#include "player/AcidArrow.h"

#include "platform/Effects.h"
#include "platform/Tween.h"

namespace wb {

void AcidArrow::BeforeExplosiveReset() { StraightenMesh(); }

void AcidArrow::ThunderEffect(float) {
  if (mesh_) Tweens::Kill(&mesh_->transform());
}

}  // namespace wb
