#pragma once
// HorizontalLayoutGroup: children in a row, left to right (see HorizontalOrVerticalLayoutGroup).

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace wb {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  WB_COMPONENT(HorizontalLayoutGroup)
 public:
  void Arrange(const Rect& rect) override { ArrangeAlong(rect, 0); }
};

}  // namespace wb
