#pragma once
// CanvasGroup: fades and locks a whole subtree of widgets at once (a dialogue fading in, a
// panel that must not take presses while it animates). Groups above multiply their alpha and
// AND their flags, up to one that ignores its parents.

#include "platform/scene/Component.h"

namespace wb {

class CanvasGroup final : public Component {
  WB_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;                 // 0–1, multiplies the colour alpha of everything below
  bool interactable = true;        // false: buttons below neither press nor click
  bool blocksRaycasts = true;      // false: presses pass through everything below
  bool ignoreParentGroups = false;
};

}  // namespace wb
