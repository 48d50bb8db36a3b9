/*
 * Gives layout groups their common steps: choose the children taking part, measure them, and write
 * a computed slot back as anchors, size and position.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace wb {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* child : transform().children())
    if (child->gameObject().activeSelf())
      if (RectTransform* r = child->gameObject().GetComponent<RectTransform>()) out.push_back(r);
  return out;
}

Vector2 LayoutGroup::CurrentSize(const RectTransform& c, const Rect& rect) {
  // Anchors spanning half of a 200-wide rectangle with a sizeDelta of -20 give a width of 80.
  const Vector2 span = c.anchorMax - c.anchorMin;
  return {rect.width * span.x + c.sizeDelta.x, rect.height * span.y + c.sizeDelta.y};
}

void LayoutGroup::Place(RectTransform& child, const Rect& rect, const Rect& slot) const {
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = slot.size();
  const Vector2 ref{rect.xMin(), rect.yMax()};  // the top-left corner: where collapsed (0, 1) anchors sit
  const Vector2 pivotAt{slot.x + child.pivot.x * slot.width, slot.y + child.pivot.y * slot.height};
  // Sync records this parent and reference point, so the layout pass that follows resolves the
  // same anchored position instead of seeing a foreign move.
  child.Sync(pivotAt - ref, ref, transform().id());
}

}  // namespace wb
