#include "interface/FillEdgeMarker.h"

#include <cmath>

#include "platform/Time.h"
#include "platform/Ui.h"

namespace wb {

void FillEdgeMarker::LateUpdate() {
  Image* image = fill.get();
  RectTransform* self = GetComponent<RectTransform>();
  RectTransform* bar = image ? image->GetComponent<RectTransform>() : nullptr;
  if (!bar || !self) return;
  // The marker shares the bar's parent: the bar's left end plus the filled share of its width.
  const Rect r = bar->rect();
  const Vector2 at = bar->anchoredPosition();
  const float left = at.x + r.xMin();
  const float lift = bob * std::sin(Time::unscaledTime() * bobsPerSecond * 2 * Mathf::PI);
  self->SetAnchoredPosition({left + r.width * image->fillAmount(), at.y + lift});
}

}  // namespace wb
