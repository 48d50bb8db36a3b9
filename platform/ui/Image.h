#pragma once
// Image: a sprite (or a plain colour block when it has none) stretched over its rectangle. A
// filled image shows only fillAmount of itself (progress bars, health bars, radial timers).

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace wb {

class Image final : public Graphic {
  WB_COMPONENT(Image)
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  Sprite sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. Radial180 and Radial360:
  // 0 bottom, 1 left, 2 top, 3 right.
  int fillOrigin = 0;
  bool fillClockwise = true;       // radial fills
  bool preserveAspect = false;     // draw the sprite at its own aspect ratio, centred in the rectangle

  float fillAmount() const { return fillAmount_; }  // 0–1; only Filled images show less than all
  void SetFillAmount(float amount);                 // clamped to 0–1; NaN ignored

  // Sizes the rectangle to the sprite's native size (anchors collapsed onto anchorMin, as a
  // fixed-size widget); nothing without a sprite or a RectTransform.
  void SetNativeSize();
  // The part of `rect` the sprite covers before filling: all of it, or the centred largest
  // box of the sprite's aspect ratio when preserveAspect is on.
  Rect DrawnRect(Rect rect) const;

 private:
  float fillAmount_ = 1;
};

}  // namespace wb
