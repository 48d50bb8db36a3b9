#pragma once
// Graphic: the base of everything a canvas draws (Image, Text): a colour and whether presses
// stop at it. The topmost raycast target under a press decides where the press goes: to the
// button it belongs to, or nowhere (it still covers what lies beneath).

#include "platform/Math.h"
#include "platform/scene/Component.h"

namespace wb {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::white();  // tint; alpha < 1 blends
  bool raycastTarget = true;     // presses stop at it

  RectTransform* rectTransform() const;  // null when its object has none (it then covers nothing)
  Canvas* canvas() const;                // the nearest canvas at or above it
};

}  // namespace wb
