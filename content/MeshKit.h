#pragma once
// MeshKit: merges posed, coloured primitives into one custom mesh, so a small model (an arrow,
// an axe head) is a single draw. Normals are left to the renderer (flat shading).

#include <memory>

#include "platform/Effects.h"

namespace wb {

class MeshKit {
 public:
  // A primitive of the sizes Mesh.h lists, scaled, then turned by `angles`, then moved to `position`.
  MeshKit& Add(PrimitiveType type, Vector3 position, Vector3 angles, Vector3 scale, Color color, int segments = 8);
  bool empty() const { return data_.vertices.empty(); }
  std::shared_ptr<const MeshData> Build() const { return std::make_shared<const MeshData>(data_); }

 private:
  MeshData data_;
};

}  // namespace wb
