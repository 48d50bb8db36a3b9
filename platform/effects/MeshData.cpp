#include "platform/effects/MeshData.h"

#include <algorithm>

#include "platform/effects/Mesh.h"

namespace wb {

Bounds MeshData::bounds() const {
  if (vertices.empty()) return {};
  Bounds b{vertices[0], Vector3::zero()};
  for (const Vector3& v : vertices) b.Encapsulate(v);
  return b;
}

bool MeshData::IsValid() const {
  const size_t n = vertices.size();
  if ((!normals.empty() && normals.size() != n) || (!uv.empty() && uv.size() != n) ||
      (!colors.empty() && colors.size() != n) || triangles.size() % 3 != 0)
    return false;
  return std::all_of(triangles.begin(), triangles.end(), [n](uint32_t i) { return i < n; });
}

namespace {

struct Builder {
  MeshData m;

  uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n.normalized());
    m.uv.push_back(uv);
    return uint32_t(m.vertices.size() - 1);
  }
  // Orders the corners so the face looks the way its vertex normals say; degenerate ones at the
  // poles of round shapes are kept as they are.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = m.vertices;
    Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    Vector3 expected = m.normals[a] + m.normals[b] + m.normals[c];
    if (Vector3::Dot(face, expected) < 0) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
  }
  void Quad(Vector3 centre, Vector3 u, Vector3 v, Vector3 normal) {
    uint32_t a = Vertex(centre - u - v, normal, {0, 0}), b = Vertex(centre + u - v, normal, {1, 0});
    uint32_t c = Vertex(centre + u + v, normal, {1, 1}), d = Vertex(centre - u + v, normal, {0, 1});
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // A surface of revolution about Y from a profile of (radius, height, normal radius, normal y)
  // rows, bottom to top.
  struct Row { float r, y, nr, ny; };
  void Lathe(const std::vector<Row>& rows, int slices) {
    const uint32_t first = uint32_t(m.vertices.size());
    for (size_t k = 0; k < rows.size(); ++k)
      for (int s = 0; s <= slices; ++s) {
        float t = float(s) / float(slices), a = t * 2 * Mathf::PI;
        float c = std::cos(a), sn = std::sin(a);
        const Row& row = rows[k];
        Vertex({row.r * c, row.y, row.r * sn}, {row.nr * c, row.ny, row.nr * sn}, {t, float(k) / float(rows.size() - 1)});
      }
    const uint32_t stride = uint32_t(slices + 1);
    for (uint32_t k = 0; k + 1 < rows.size(); ++k)
      for (uint32_t s = 0; s < uint32_t(slices); ++s) {
        uint32_t a = first + k * stride + s, b = a + stride;
        Triangle(a, b, a + 1);
        Triangle(b, b + 1, a + 1);
      }
  }
  // A flat disc at height y facing up or down.
  void Cap(float radius, float y, bool up, int slices) {
    Vector3 n = up ? Vector3::up() : Vector3::down();
    uint32_t centre = Vertex({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = uint32_t(m.vertices.size());
    for (int s = 0; s <= slices; ++s) {
      float a = float(s) / float(slices) * 2 * Mathf::PI;
      Vertex({radius * std::cos(a), y, radius * std::sin(a)}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (uint32_t s = 0; s < uint32_t(slices); ++s) Triangle(centre, first + s, first + s + 1);
  }
  // Rows of a half sphere of radius r centred at height yc, from its pole to its equator or back.
  static void Hemisphere(std::vector<Row>& rows, float r, float yc, bool upper, int stacks) {
    for (int i = 0; i <= stacks; ++i) {
      float t = float(i) / float(stacks);
      float lat = upper ? t * Mathf::PI * 0.5f : -Mathf::PI * 0.5f + t * Mathf::PI * 0.5f;
      rows.push_back({r * std::cos(lat), yc + r * std::sin(lat), std::cos(lat), std::sin(lat)});
    }
  }
};

}  // namespace

MeshData MeshData::Primitive(PrimitiveType type, int segments) {
  const int slices = std::max(3, segments);
  const int stacks = std::max(2, slices / 4);  // per quarter circle
  Builder b;
  switch (type) {
    case PrimitiveType::Box:
      for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
          Vector3 n, u, v;
          n[axis] = sign;
          u[(axis + 1) % 3] = 0.5f;
          v[(axis + 2) % 3] = 0.5f;
          b.Quad(n * 0.5f, u, v, n);
        }
      break;
    case PrimitiveType::Sphere: {
      std::vector<Builder::Row> rows;
      Builder::Hemisphere(rows, 0.5f, 0, false, stacks);
      rows.pop_back();  // the equator is the first row of the upper half
      Builder::Hemisphere(rows, 0.5f, 0, true, stacks);
      b.Lathe(rows, slices);
      break;
    }
    case PrimitiveType::Capsule: {
      std::vector<Builder::Row> rows;
      Builder::Hemisphere(rows, 0.5f, -0.5f, false, stacks);
      Builder::Hemisphere(rows, 0.5f, 0.5f, true, stacks);  // the straight part joins the two equators
      b.Lathe(rows, slices);
      break;
    }
    case PrimitiveType::Cylinder:
      b.Lathe({{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, slices);
      b.Cap(0.5f, -1, false, slices);
      b.Cap(0.5f, 1, true, slices);
      break;
    case PrimitiveType::Cone: {
      // The side normal leans up by the slope: height 1 over radius 0.5.
      Vector3 n = Vector3(1, 0.5f, 0).normalized();
      b.Lathe({{0.5f, -0.5f, n.x, n.y}, {0, 0.5f, n.x, n.y}}, slices);
      b.Cap(0.5f, -0.5f, false, slices);
      break;
    }
    case PrimitiveType::Plane: b.Quad(Vector3::zero(), {5, 0, 0}, {0, 0, 5}, Vector3::up()); break;
    case PrimitiveType::Quad: b.Quad(Vector3::zero(), {0.5f, 0, 0}, {0, 0.5f, 0}, Vector3::back()); break;
    case PrimitiveType::Custom: break;
  }
  return std::move(b.m);
}

}  // namespace wb
