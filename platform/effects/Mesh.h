#pragma once
// Mesh: what a MeshRenderer draws, either a primitive of unit size or shared custom data.
// Primitive sizes (object space, centred on the origin):
//   Box 1 × 1 × 1; Sphere diameter 1; Capsule and Cylinder height 2, diameter 1, along Y;
//   Cone height 1, base diameter 1, apex up (+Y); Plane 10 × 10 on XZ facing +Y;
//   Quad 1 × 1 on XY facing −Z (towards a camera that looks along +Z).

#include <memory>

#include "platform/effects/MeshData.h"

namespace wb {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad, Custom };

struct Mesh {
  PrimitiveType type = PrimitiveType::Box;
  std::shared_ptr<const MeshData> data;  // the triangles of a Custom mesh; shared, never changed once made

  static Mesh Primitive(PrimitiveType type) { return {type, nullptr}; }
  static Mesh Custom(std::shared_ptr<const MeshData> data) { return {PrimitiveType::Custom, std::move(data)}; }
  // Object-space box; a Custom mesh without data is an empty box at the origin.
  Bounds localBounds() const { return type == PrimitiveType::Custom ? (data ? data->bounds() : Bounds{}) : PrimitiveBounds(type); }
  static Bounds PrimitiveBounds(PrimitiveType type);
};

inline Bounds Mesh::PrimitiveBounds(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box: return {{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    case PrimitiveType::Sphere: return {{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    case PrimitiveType::Capsule: return {{0, 0, 0}, {0.5f, 1, 0.5f}};
    case PrimitiveType::Cylinder: return {{0, 0, 0}, {0.5f, 1, 0.5f}};
    case PrimitiveType::Cone: return {{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    case PrimitiveType::Plane: return {{0, 0, 0}, {5, 0, 5}};
    case PrimitiveType::Quad: return {{0, 0, 0}, {0.5f, 0.5f, 0}};
    case PrimitiveType::Custom: break;
  }
  return {};
}

}  // namespace wb
