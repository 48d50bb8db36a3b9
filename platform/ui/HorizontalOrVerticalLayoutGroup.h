#pragma once
// HorizontalOrVerticalLayoutGroup: the row and the column (HorizontalLayoutGroup,
// VerticalLayoutGroup). Children follow each other from the left (a row) or the top (a column)
// with `spacing` between them; the block of them sits at childAlignment inside the padding.
// Along the main axis, force-expand hands the spare room out equally to the children's slots
// (each child sits in its slot by the alignment, or fills it when the group controls that size);
// across it, a child the group controls and force-expands fills the padded height (or width).

#include "platform/ui/LayoutGroup.h"

namespace wb {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;  // canvas units between neighbours
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

 protected:
  void ArrangeAlong(const Rect& rect, int axis);  // 0: a row, 1: a column
};

}  // namespace wb
