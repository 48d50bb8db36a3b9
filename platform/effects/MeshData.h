#pragma once
// MeshData: triangles in object space, as content builds them or as the primitives are
// generated. Winding: for a triangle (a, b, c), cross(b − a, c − a) points out of the surface,
// which is clockwise seen from outside in these left-handed axes.

#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace wb {

enum class PrimitiveType;

struct MeshData {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;     // unit, one per vertex (may be empty: the renderer computes flat ones)
  std::vector<Vector2> uv;          // one per vertex or empty
  std::vector<Color> colors;        // one per vertex or empty
  std::vector<uint32_t> triangles;  // three vertex indices per triangle

  Bounds bounds() const;            // box around the vertices; empty at the origin when there are none
  // Sizes agree, the triangle list is whole and every index names a vertex.
  bool IsValid() const;

  // The geometry of a primitive at the sizes Mesh.h lists. segments: around the round ones, >= 3.
  static MeshData Primitive(PrimitiveType type, int segments = 24);
};

}  // namespace wb
