/*
 * Places children in a grid of equal cells. Arrange settles the column and row counts, aligns the
 * whole block inside the padding, then turns each child's index into a cell.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/RectTransform.h"

namespace wb {

void GridLayoutGroup::Arrange(const Rect& rect) {
  const std::vector<RectTransform*> kids = LayoutChildren();
  const int n = int(kids.size());
  if (n == 0) return;
  const Vector2 inner{rect.width - padding.left - padding.right, rect.height - padding.top - padding.bottom};
  const auto fit = [](float room, float cell, float gap) {
    // n cells have n − 1 gaps, so one gap is added to the room: 320 with cells of 100 and gaps of
    // 10 gives 330 / 110 = 3. The small term keeps rounding from losing a cell that just fits, and
    // the minimum of 1 keeps the divisions below from dividing by zero.
    return cell + gap > 0 ? std::max(1, int(std::floor((room + gap) / (cell + gap) + 1e-4f))) : 1;
  };
  const auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
  const int count = std::max(1, constraintCount);
  int cols = 1, rows = 1;
  switch (constraint) {
    case Constraint::FixedColumnCount: cols = count; rows = ceilDiv(n, cols); break;
    case Constraint::FixedRowCount: rows = count; cols = ceilDiv(n, rows); break;
    case Constraint::Flexible:
      if (startAxis == Axis::Horizontal) {
        // Capped at n so that the block is no wider than the cells in use and aligns by them.
        cols = std::min(n, fit(inner.x, cellSize.x, spacing.x));
        rows = ceilDiv(n, cols);
      } else {
        rows = std::min(n, fit(inner.y, cellSize.y, spacing.y));
        cols = ceilDiv(n, rows);
      }
      break;
  }
  const Vector2 block{cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  const Vector2 align = AnchorFraction(childAlignment);
  const float left0 = rect.xMin() + padding.left + (inner.x - block.x) * align.x;
  // y grows upwards, so rows are counted down from the top edge.
  const float top0 = rect.yMax() - padding.top - (inner.y - block.y) * align.y;
  for (int i = 0; i < n; ++i) {
    const int col = startAxis == Axis::Horizontal ? i % cols : i / rows;
    const int row = startAxis == Axis::Horizontal ? i / cols : i % rows;
    const float left = left0 + col * (cellSize.x + spacing.x);
    const float top = top0 - row * (cellSize.y + spacing.y);
    // The rectangle starts at its lower edge, one cell height below top.
    Place(*kids[size_t(i)], rect, {left, top - cellSize.y, cellSize.x, cellSize.y});
  }
}

}  // namespace wb
