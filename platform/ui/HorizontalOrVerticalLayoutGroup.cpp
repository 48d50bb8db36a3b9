/*
 * Lays children out one after another along an axis given by index, so the same arithmetic serves
 * rows and columns. ArrangeAlong measures every child before placing the first, because the spare
 * room depends on the total; a cursor then advances slot by slot and Place writes each result
 * back.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <vector>

#include "platform/ui/RectTransform.h"

namespace wb {
namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void HorizontalOrVerticalLayoutGroup::ArrangeAlong(const Rect& rect, int main) {
  const int cross = 1 - main;
  const std::vector<RectTransform*> kids = LayoutChildren();
  if (kids.empty()) return;
  // Offsets are measured from the padded top-left corner, x rightwards and y downwards.
  const Vector2 inner{rect.width - padding.left - padding.right, rect.height - padding.top - padding.bottom};
  const Vector2 align = AnchorFraction(childAlignment);
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

  std::vector<Vector2> sizes;
  float total = spacing * float(kids.size() - 1);
  for (RectTransform* k : kids) {
    sizes.push_back(CurrentSize(*k, rect));
    total += At(sizes.back(), main);
  }
  const float spare = At(inner, main) - total;
  // With 300 units inside, two 100-wide children and spacing 20, the total is 220, spare is 80 and
  // each share 40. Children that overflow make spare negative: no share is given, and the
  // alignment decides at which end they spill out.
  const float share = expand[main] && spare > 0 ? spare / float(kids.size()) : 0;
  float cursor = share > 0 ? 0 : spare * At(align, main);

  for (size_t i = 0; i < kids.size(); ++i) {
    Vector2 size = sizes[i];
    const float slot = At(size, main) + share;
    Vector2 offset;
    if (control[main]) At(size, main) = slot;
    At(offset, main) = cursor + (slot - At(size, main)) * At(align, main);
    if (control[cross] && expand[cross]) At(size, cross) = At(inner, cross);
    At(offset, cross) = (At(inner, cross) - At(size, cross)) * At(align, cross);
    cursor += slot + spacing;

    const float left = rect.xMin() + padding.left + offset.x;
    // Offsets run downwards but Rect is y-up from its minimum corner, hence the subtraction here
    // and top - size.y below.
    const float top = rect.yMax() - padding.top - offset.y;
    Place(*kids[i], rect, {left, top - size.y, size.x, size.y});
  }
}

}  // namespace wb
