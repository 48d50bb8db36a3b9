#pragma once
// OverlayPass: something drawn over the 3D view each frame, before the picture is presented or
// saved: the interface. Passes run in the order they were added to the Desktop. GL state at
// the start of Draw: the window's framebuffer, the whole drawable as viewport, no depth test
// or depth writes, no face culling, alpha blending on, no scissor, no program bound.
// Before the 3D view is drawn, Prepare may hand it layers to draw inside a camera's view.

#include <vector>

#include "platform/gl/WorldLayer.h"

namespace wb {

class Runtime;

struct FrameTarget {
  int width = 0, height = 0;  // drawable pixels, the same as Screen::width() and height()
};

class OverlayPass {
 public:
  virtual ~OverlayPass() = default;
  // The layers' draw calls run during the 3D view, before Draw.
  virtual void Prepare(Runtime&, const FrameTarget&, std::vector<WorldLayer>&) {}
  virtual void Draw(Runtime& runtime, const FrameTarget& target) = 0;
};

}  // namespace wb
