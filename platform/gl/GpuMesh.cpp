/*
 * Keeps one mesh in a vertex array with a vertex and an index buffer, and draws it instanced or
 * alone. Upload must come first: it creates the GL objects once, then refills them on later calls.
 * It also leaves the packed vertices in staging_, which UpdatePositions edits and sends again. For
 * instanced drawing, PointInstancesAt comes before DrawInstanced, which draws with the vertex
 * array left bound; DrawOnce binds its own.
 */
#include "platform/gl/GpuMesh.h"

#include <utility>

#include "platform/gl/SceneShaders.h"

namespace wb {

namespace {
// Exact layout of the vertex buffer: position in bytes 0 to 11, colour in bytes 12 to 15. The
// attribute pointers in Upload use this stride and offset, so padding would shift what the shader
// reads.
struct Vertex {
  float position[3];
  uint8_t color[4];
};
static_assert(sizeof(Vertex) == 16);

// Clamps, then rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to
// 255.
uint8_t Byte(float v) { return uint8_t(Mathf::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

GpuMesh::~GpuMesh() { Release(); }

GpuMesh::GpuMesh(GpuMesh&& o) noexcept
    : vao_(std::exchange(o.vao_, 0)), vbo_(std::exchange(o.vbo_, 0)), ibo_(std::exchange(o.ibo_, 0)),
      indexCount_(std::exchange(o.indexCount_, 0)), vertexCount_(std::exchange(o.vertexCount_, 0)),
      staging_(std::move(o.staging_)) {}

GpuMesh& GpuMesh::operator=(GpuMesh&& o) noexcept {
  if (this != &o) {
    Release();
    vao_ = std::exchange(o.vao_, 0);
    vbo_ = std::exchange(o.vbo_, 0);
    ibo_ = std::exchange(o.ibo_, 0);
    indexCount_ = std::exchange(o.indexCount_, 0);
    vertexCount_ = std::exchange(o.vertexCount_, 0);
    staging_ = std::move(o.staging_);
  }
  return *this;
}

// Zeroes the names after deleting, so a second call finds nothing to delete. Without loaded GL
// functions it returns early and leaves the fields alone.
void GpuMesh::Release() {
  if (!gl::Loaded()) return;
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
  if (vbo_) gl::DeleteBuffers(1, &vbo_);
  if (ibo_) gl::DeleteBuffers(1, &ibo_);
  vao_ = vbo_ = ibo_ = 0;
  indexCount_ = vertexCount_ = 0;
}

void GpuMesh::Upload(const std::vector<Vector3>& positions, const std::vector<Color>& colors,
                     const std::vector<uint32_t>& indices, bool dynamic) {
  if (!vao_) {
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::GenBuffers(1, &ibo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::EnableVertexAttribArray(shaders::kPosition);
    gl::VertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    gl::EnableVertexAttribArray(shaders::kVertexColor);
    gl::VertexAttribPointer(shaders::kVertexColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, color)));
    // The vertex array remembers its index buffer, so the other branch gets ibo_ back just by
    // binding vao_. The array buffer binding is not remembered and must be made again.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  } else {
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  }
  staging_.resize(positions.size() * sizeof(Vertex));
  Vertex* v = reinterpret_cast<Vertex*>(staging_.data());
  // Any count other than one colour per vertex makes the whole mesh white.
  const bool hasColors = colors.size() == positions.size();
  for (size_t i = 0; i < positions.size(); ++i) {
    v[i].position[0] = positions[i].x;
    v[i].position[1] = positions[i].y;
    v[i].position[2] = positions[i].z;
    Color c = hasColors ? colors[i] : Color::white();
    v[i].color[0] = Byte(c.r);
    v[i].color[1] = Byte(c.g);
    v[i].color[2] = Byte(c.b);
    v[i].color[3] = Byte(c.a);
  }
  const GLenum usage = dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(staging_.size()), staging_.data(), usage);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), usage);
  indexCount_ = int(indices.size());
  vertexCount_ = int(positions.size());
  gl::BindVertexArray(0);
}

void GpuMesh::UpdatePositions(const std::vector<Vector3>& positions) {
  if (!vao_ || int(positions.size()) != vertexCount_) return;
  Vertex* v = reinterpret_cast<Vertex*>(staging_.data());
  for (size_t i = 0; i < positions.size(); ++i) {
    v[i].position[0] = positions[i].x;
    v[i].position[1] = positions[i].y;
    v[i].position[2] = positions[i].z;
  }
  // Colours in staging_ are still those of the last Upload, so the whole buffer can be sent again.
  // The vertex array refers to the buffer by name and needs no new pointers.
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(staging_.size()), staging_.data(), GL_DYNAMIC_DRAW);
}

// The start of the range goes into the attribute pointers, since the draw call takes no first
// instance. With byteOffset 192 (instance 2) the matrix columns start at 192, 208, 224 and 240,
// the colour at 256 and extra at 272. A divisor of 1 advances them once per instance.
void GpuMesh::PointInstancesAt(GLuint buffer, size_t byteOffset) const {
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
  const GLsizei stride = sizeof(MeshInstance);
  for (int c = 0; c < 4; ++c) {
    const GLuint loc = GLuint(shaders::kModel + c);
    gl::EnableVertexAttribArray(loc);
    gl::VertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(byteOffset + size_t(c) * 16));
    gl::VertexAttribDivisor(loc, 1);
  }
  gl::EnableVertexAttribArray(shaders::kInstanceColor);
  gl::VertexAttribPointer(shaders::kInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(byteOffset + offsetof(MeshInstance, color)));
  gl::VertexAttribDivisor(shaders::kInstanceColor, 1);
  gl::EnableVertexAttribArray(shaders::kInstanceExtra);
  gl::VertexAttribPointer(shaders::kInstanceExtra, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(byteOffset + offsetof(MeshInstance, extra)));
  gl::VertexAttribDivisor(shaders::kInstanceExtra, 1);
}

// Binds nothing itself: the vertex array must still be bound from PointInstancesAt.
void GpuMesh::DrawInstanced(int instances) const {
  if (instances <= 0 || indexCount_ == 0) return;
  gl::DrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, instances);
}

void GpuMesh::DrawOnce() const {
  if (indexCount_ == 0) return;
  gl::BindVertexArray(vao_);
  gl::DrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace wb
