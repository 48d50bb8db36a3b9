#pragma once
// MultisampleTarget: an offscreen colour + depth buffer with several samples per pixel that the
// 3D view is drawn into and then resolved onto the window, for smooth edges on GPUs that do it
// cheaply. Its colour format is RGBA8 like the window's, as a resolving blit asks on GLES.

#include "platform/gl/Gl.h"

namespace wb {

class MultisampleTarget {
 public:
  explicit MultisampleTarget(int samples) : samples_(samples) {}
  ~MultisampleTarget();
  MultisampleTarget(const MultisampleTarget&) = delete;
  MultisampleTarget& operator=(const MultisampleTarget&) = delete;

  // Binds it for drawing, made or remade at this size; false (nothing bound) when the driver
  // refuses the buffers.
  bool Begin(int width, int height);
  // Resolves it onto `target` (0: the window) and binds that framebuffer.
  void Resolve(GLuint target);
  int samples() const { return samples_; }

 private:
  void Release();
  int samples_;
  int width_ = 0, height_ = 0;
  bool broken_ = false;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace wb
