/*
 * Finds a canvas's place among nested canvases and derives its scale, size and drawing order from
 * it. Scale and size come from the topmost canvas, and enabling or disabling a canvas adds it to
 * or takes it from the UiSystem.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiSystem.h"

namespace wb {

float CanvasScaler::ScaleFor(Vector2 screen) const {
  float s = 1;
  if (uiScaleMode == ScaleMode::ConstantPixelSize) {
    s = scaleFactor;
  } else if (referenceResolution.x > 0 && referenceResolution.y > 0) {
    // A 1440 × 1280 screen against 720 × 1280 gives w = 2 and h = 1: Expand takes 1, Shrink 2, and
    // an even match 2^0.5, about 1.41.
    const float w = screen.x / referenceResolution.x, h = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
      case ScreenMatchMode::MatchWidthOrHeight: {
        const float m = Mathf::Clamp01(matchWidthOrHeight);
        s = std::exp2(std::log2(w) * (1 - m) + std::log2(h) * m);
        break;
      }
      case ScreenMatchMode::Expand: s = std::min(w, h); break;
      case ScreenMatchMode::Shrink: s = std::max(w, h); break;
    }
  }
  // An empty screen or a bad setting can give zero, infinity or NaN; 1 is used then, because
  // size() divides by the result.
  return std::isfinite(s) && s > 0 ? s : 1.0f;
}

bool Canvas::isRootCanvas() const {
  const Transform* up = transform().parent();
  return !up || !up->gameObject().GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

int Canvas::effectiveSortingOrder() {
  if (isRootCanvas() || overrideSorting) return sortingOrder;
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>())
      if (c->isRootCanvas() || c->overrideSorting) return c->sortingOrder;
  return sortingOrder;
}

// The reference screen is fitted into the safe area, not the whole screen: with rounded corners
// or a notch at the sides too, a layout made for the reference width still fits between them.
float Canvas::scaleFactor() { return rootCanvas()->scaler.ScaleFor(Screen::safeArea().size()); }

// The whole screen is divided by a scale fitted to the safe area, so a 1080 × 2400 screen at scale
// 1.5 is 720 × 1600 units.
Vector2 Canvas::size() { return UiGeometry::ScreenSize() / scaleFactor(); }

void Canvas::OnEnable() { UiSystem::Get().Register(*this); }

void Canvas::OnDisable() {
  if (UiSystem* ui = Runtime::Current().FindService<UiSystem>()) ui->Unregister(*this);
}

}  // namespace wb
