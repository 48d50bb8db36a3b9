/*
 * Turns the mesh's object-space box into an axis-aligned world box.
 */
#include "platform/effects/MeshRenderer.h"

#include <cmath>

#include "platform/scene/Transform.h"

namespace wb {

Bounds MeshRenderer::bounds() const {
  const Bounds local = localBounds();
  const Matrix4x4& m = transform().localToWorldMatrix();
  Vector3 extents;
  // Absolute values stop rotation or mirroring from cancelling extents: a unit box turned 45°
  // about Y gets 0.707 along x.
  for (int row = 0; row < 3; ++row)
    extents[row] = std::fabs(m.at(row, 0)) * local.extents.x + std::fabs(m.at(row, 1)) * local.extents.y +
                   std::fabs(m.at(row, 2)) * local.extents.z;
  return {m.MultiplyPoint3x4(local.center), extents};
}

}  // namespace wb
