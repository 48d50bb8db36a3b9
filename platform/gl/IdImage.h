#pragma once
// IdImage: which object drew each pixel of a frame, from the renderer's id pass (every mesh
// drawn in a flat colour that encodes its object). Tests use it to check that the gate and the
// enemies are on screen without guessing from colours.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Math.h"
#include "platform/scene/Object.h"

namespace wb {

class GameObject;

struct IdImage {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;   // width × height, rows from the top; 0 nothing, else 1 + index into objects
  std::vector<ObjectId> objects;  // the objects of the renderers drawn

  // The object that drew this pixel; null for the background or an object gone since.
  GameObject* ObjectAt(int x, int yFromTop) const;
  // Pixels drawn by objects that match (the renderer's object; walk up for a model's root).
  int CountPixels(const std::function<bool(const GameObject&)>& match) const;
  // Screen rectangle (pixels from the bottom left) around the matching pixels; empty when none.
  Rect BoundsOf(const std::function<bool(const GameObject&)>& match) const;

  // True when `object` or one of its ancestors satisfies `match` (e.g. has a given name).
  static bool UnderObject(const GameObject& object, const std::function<bool(const GameObject&)>& match);
};

}  // namespace wb
