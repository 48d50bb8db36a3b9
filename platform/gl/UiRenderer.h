#pragma once
// UiRenderer: draws a UiMesh over the current framebuffer in one draw call: panels are rounded
// rectangles shaded in the fragment shader, icons come from the sprite atlas texture and
// glyphs from the glyph cache's alpha texture; both textures follow their CPU-side atlases
// (new cells and rows are uploaded as they appear). Everything is premultiplied alpha.
// Needs a current GL context for its whole life.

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
  void Draw(const UiMesh& mesh, int width, int height);  // drawable pixels

 private:
  void SyncSprites();
  void SyncGlyphs();

  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0, sprites_ = 0, glyphs_ = 0;
  size_t capacity_ = 0;            // vertices the buffer holds
  uint64_t spriteGeneration_ = 0, glyphGeneration_ = 0;
};

}  // namespace wb
