#pragma once
// LayoutGroup: places its object's children in a row, a column or a grid. The UiSystem's
// layout pass calls Arrange before it lays out the children, so the group drives their anchors
// (collapsed onto the top-left corner), anchored positions and, where it controls them, sizes;
// what else sets those fields is overwritten at the next pass. Only active children with a
// RectTransform take part, in sibling order.

#include <vector>

#include "platform/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/TextAnchor.h"

namespace wb {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;  // canvas units
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;  // where the children pack when there is room to spare

  // Places the children inside `rect`, this object's rectangle in its own space.
  virtual void Arrange(const Rect& rect) = 0;

 protected:
  std::vector<RectTransform*> LayoutChildren() const;
  // The child's current size in this object's rectangle (before the group sets it).
  static Vector2 CurrentSize(const RectTransform& child, const Rect& rect);
  // Puts the child's rectangle at `slot` (this object's space, x/y the minimum corner).
  void Place(RectTransform& child, const Rect& rect, const Rect& slot) const;
};

}  // namespace wb
