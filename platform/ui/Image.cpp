/*
 * Bounds the fill amount and derives sizes from the sprite's native dimensions, leaving the
 * rectangle as it is when there is no usable sprite.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/ui/RectTransform.h"

namespace wb {

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) return;
  fillAmount_ = Mathf::Clamp01(amount);
}

void Image::SetNativeSize() {
  RectTransform* r = rectTransform();
  if (!r || !sprite || sprite.size.x <= 0 || sprite.size.y <= 0) return;
  // Equal anchors span nothing of the parent, so sizeDelta becomes the whole size.
  r->anchorMax = r->anchorMin;
  r->sizeDelta = sprite.size;
}

Rect Image::DrawnRect(Rect rect) const {
  if (!preserveAspect || !sprite || sprite.size.x <= 0 || sprite.size.y <= 0 || rect.width <= 0 || rect.height <= 0)
    return rect;
  const float spriteAspect = sprite.size.x / sprite.size.y, rectAspect = rect.width / rect.height;
  // A 200x100 sprite in a 100x100 rectangle has the larger aspect, so the width limits it: h is 50
  // and y moves up by 25.
  if (spriteAspect > rectAspect) {
    const float h = rect.width / spriteAspect;
    return {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
  }
  const float w = rect.height * spriteAspect;
  return {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
}

}  // namespace wb
