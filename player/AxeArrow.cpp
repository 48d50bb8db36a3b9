#include "player/AxeArrow.h"

#include "platform/Effects.h"
#include "platform/Tween.h"

namespace wb {

void AxeArrow::ResetArrow() {
  ResetMySelf();
  if (!mesh_) return;
  Transform& mesh = mesh_->transform();
  Tweens::Kill(&mesh);
  mesh.SetLocalEulerAngles(Vector3::zero());
}

}  // namespace wb
