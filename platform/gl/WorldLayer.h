#pragma once
// WorldLayer: something flat that a camera draws inside its 3D view at a distance, facing it and
// filling its view: a camera-mode canvas. The scene renderer draws it after the opaque
// geometry, depth-tested at that distance: blended things beyond it (transparent meshes,
// particles, trails) go under it, those nearer over it. Layers of one camera draw in list order.

#include <functional>

namespace wb {

class Camera;

struct WorldLayer {
  const Camera* camera = nullptr;
  float distance = 0;  // metres in front of the camera; kept between its near and far planes
  // Draws the layer into the bound framebuffer with depth testing on (depth writes off, blending
  // on), every vertex at the given clip-space depth (-1 near to 1 far).
  std::function<void(float clipDepth)> draw;
};

}  // namespace wb
