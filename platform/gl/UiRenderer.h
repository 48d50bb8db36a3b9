#pragma once
// UiRenderer: draws a UiMesh over the current framebuffer in one draw call: panels are rounded
// rectangles shaded in the fragment shader, icons come from the sprite atlas texture and
// glyphs from the glyph cache's alpha texture; both textures follow their CPU-side atlases
// (new cells and rows are uploaded as they appear). Everything is premultiplied alpha. A range
// of the mesh can also be drawn inside the 3D view at a depth (a camera-mode canvas).
// Needs a current GL context for its whole life.

#include <cstddef>
#include <cstdint>

#include "platform/gl/Gl.h"
#include "platform/gl/GlProgram.h"

namespace wb {

class UiMesh;

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool valid() const { return program_.valid(); }
  void Draw(const UiMesh& mesh, int width, int height);  // all of it, over everything; drawable pixels
  // The same in two steps: the mesh goes to the GPU once a frame, then ranges of its vertices
  // are drawn, over everything (no clip depth) or depth-tested at a clip-space depth.
  void Upload(const UiMesh& mesh);
  void DrawRange(size_t first, size_t count, int width, int height, const float* clipDepth = nullptr);

 private:
  void SyncSprites();
  void SyncGlyphs();

  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0, sprites_ = 0, glyphs_ = 0;
  size_t capacity_ = 0;            // vertices the buffer holds
  size_t uploaded_ = 0;            // vertices of the last upload
  uint64_t spriteGeneration_ = 0, glyphGeneration_ = 0;
};

}  // namespace wb
