#pragma once
// GridLayoutGroup: children in cells of one size, filled from the top-left corner row by row
// (or column by column), the whole block placed at childAlignment inside the padding.

#include "platform/ui/LayoutGroup.h"

namespace wb {

class GridLayoutGroup final : public LayoutGroup {
  WB_COMPONENT(GridLayoutGroup)
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100, 100};  // canvas units; every child is sized to it
  Vector2 spacing;             // between cells
  Axis startAxis = Axis::Horizontal;  // fill rows first (Horizontal) or columns first
  Constraint constraint = Constraint::Flexible;  // Flexible: as many per row (column) as fit
  int constraintCount = 2;     // columns or rows for the fixed constraints, >= 1

  void Arrange(const Rect& rect) override;
};

}  // namespace wb
