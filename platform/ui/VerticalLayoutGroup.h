#pragma once
// VerticalLayoutGroup: children in a column, top to bottom (see HorizontalOrVerticalLayoutGroup).

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace wb {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  WB_COMPONENT(VerticalLayoutGroup)
 public:
  void Arrange(const Rect& rect) override { ArrangeAlong(rect, 1); }
};

}  // namespace wb
