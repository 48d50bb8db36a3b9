/*
 * Appends posed copies of primitives to one growing mesh, giving each vertex its part's colour.
 */
#include "content/MeshKit.h"

namespace wb {

MeshKit& MeshKit::Add(PrimitiveType type, Vector3 position, Vector3 angles, Vector3 scale, Color color, int segments) {
  MeshData part = MeshData::Primitive(type, segments);
  Matrix4x4 m = Matrix4x4::TRS(position, Quaternion::Euler(angles), scale);
  // Read before the part's vertices go in: with 24 already stored, its index 0 becomes 24.
  uint32_t base = uint32_t(data_.vertices.size());
  for (Vector3 v : part.vertices) {
    data_.vertices.push_back(m.MultiplyPoint3x4(v));
    data_.colors.push_back(color);
  }
  for (uint32_t i : part.triangles) data_.triangles.push_back(base + i);
  return *this;
}

}  // namespace wb
