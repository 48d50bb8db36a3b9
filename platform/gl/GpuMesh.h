#pragma once
// GpuMesh: one mesh's vertex array on the GPU (positions and vertex colours, 16 bytes a vertex,
// and 32-bit indices). Instanced draws point its per-instance attributes at a range of the
// scene renderer's instance buffer; a mesh drawn alone (the bow) leaves them off and takes the
// constant values the renderer sets. Move-only; needs the GL context it was made in.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/gl/Gl.h"

namespace wb {

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(GpuMesh&& other) noexcept;
  GpuMesh& operator=(GpuMesh&& other) noexcept;
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Replaces the geometry. colors: one per vertex or empty (white). dynamic: changed often.
  void Upload(const std::vector<Vector3>& positions, const std::vector<Color>& colors,
              const std::vector<uint32_t>& indices, bool dynamic);
  // New positions for the same vertex count (morphed meshes); ignored when the count differs.
  void UpdatePositions(const std::vector<Vector3>& positions);

  bool empty() const { return indexCount_ == 0; }
  int indexCount() const { return indexCount_; }
  int vertexCount() const { return vertexCount_; }

  void Bind() const { gl::BindVertexArray(vao_); }
  // Per-instance model matrix, colour and extra from `buffer` at `byteOffset` (stride = 96 bytes).
  void PointInstancesAt(GLuint buffer, size_t byteOffset) const;
  void DrawInstanced(int instances) const;
  void DrawOnce() const;

 private:
  void Release();
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  int indexCount_ = 0, vertexCount_ = 0;
  std::vector<uint8_t> staging_;
};

// What one instance carries into the mesh shader.
struct MeshInstance {
  float model[16];
  float color[4];
  float extra[4];  // emission rgb, flags (1 unlit, 2 receives no shadow)
};
static_assert(sizeof(MeshInstance) == 96);

}  // namespace wb
