/*
 * Works out each interface object's rectangle and its map to the screen by composing nodes from
 * parent to child. RootCanvas starts a chain, Child extends it by one level, and Of climbs to the
 * top of the hierarchy and applies Child on the way back down. Corners then turns a node into four
 * screen points for Contains and Bounds; Contains relies on their order.
 */
#include "platform/ui/UiGeometry.h"

#include <algorithm>

#include "platform/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace wb {

// The linear parts multiply, and o's translation passes through this map's linear part before tx
// and ty are added. Swapping the operands gives a different map.
Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
          a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
}

Vector2 UiGeometry::ScreenSize() { return {float(Screen::width()), float(Screen::height())}; }

UiNode UiGeometry::RootCanvas(Canvas& canvas) {
  const Vector2 screen = ScreenSize();
  const float s = canvas.scaleFactor();
  const Vector2 size = screen / s;
  UiNode n;
  // Scales first, then moves the local origin to the screen's centre. A 1920x1080 screen at factor
  // 2 gets a rectangle from (-480, -270) to (480, 270). The factor also divides, so it must not be
  // zero.
  n.toScreen = Affine2::Translate(screen * 0.5f) * Affine2::Scale(s);
  n.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  n.canvas = &canvas;
  n.safeX = n.safeY = true;
  const Rect safe = Screen::safeArea();
  n.safe = {(safe.x - screen.x * 0.5f) / s, (safe.y - screen.y * 0.5f) / s, safe.width / s, safe.height / s};
  return n;
}

UiNode UiGeometry::Child(const UiNode& parent, const Transform& child) {
  // A canvas found below plain objects begins a new chain, and the transforms above it have no
  // effect on it. Below another canvas it is treated like any other child.
  if (!parent.canvas) {
    if (Canvas* c = child.gameObject().GetComponent<Canvas>()) return RootCanvas(*c);
  }
  UiNode n;
  n.canvas = parent.canvas;
  Vector2 pos;
  if (const RectTransform* r = child.gameObject().GetComponent<RectTransform>()) {
    const Vector2 span = r->anchorMax - r->anchorMin;
    // Anchored in the safe area along an axis it does not stretch right across; one that does
    // spans the whole screen itself and hands the safe area on to its own children.
    Rect p = parent.rect;
    // Each axis is judged alone: a top bar stretched in x with a fixed height keeps the full width
    // but takes its vertical anchoring from the safe area.
    const bool acrossX = span.x >= 1 && r->sizeDelta.x == 0, acrossY = span.y >= 1 && r->sizeDelta.y == 0;
    if (parent.safeX && !acrossX) p.x = parent.safe.x, p.width = parent.safe.width;
    if (parent.safeY && !acrossY) p.y = parent.safe.y, p.height = parent.safe.height;
    const Vector2 psize = p.size();
    const Vector2 size{psize.x * span.x + r->sizeDelta.x, psize.y * span.y + r->sizeDelta.y};
    // The pivot picks the point between the anchors: anchors at 0.2 and 0.6 with pivot 0.5 put the
    // reference at 0.4 of the parent.
    n.anchorRef = {p.x + psize.x * (r->anchorMin.x + span.x * r->pivot.x),
                   p.y + psize.y * (r->anchorMin.y + span.y * r->pivot.y)};
    const Transform* up = child.parent();
    pos = n.anchorRef + r->ResolveAnchored(n.anchorRef, up ? up->id() : ObjectId{});
    n.rect = {-r->pivot.x * size.x, -r->pivot.y * size.y, size.x, size.y};
    n.safeX = parent.safeX && acrossX;
    n.safeY = parent.safeY && acrossY;
    n.safe = {parent.safe.x - pos.x, parent.safe.y - pos.y, parent.safe.width, parent.safe.height};
  } else {
    const Vector3 lp = child.localPosition();
    pos = {lp.x, lp.y};
  }
  // The local axes as the rotation and scale leave them, projected on the screen plane.
  const Quaternion q = child.localRotation();
  const Vector3 s = child.localScale();
  const Vector3 ax = q * Vector3::right() * s.x, ay = q * Vector3::up() * s.y;
  const Affine2 local{ax.x, ay.x, ax.y, ay.y, pos.x, pos.y};
  n.toScreen = parent.toScreen * local;
  return n;
}

UiNode UiGeometry::Of(const Transform& t) {
  const Transform* up = t.parent();
  if (!up) {
    if (Canvas* c = t.gameObject().GetComponent<Canvas>()) return RootCanvas(*c);
    return Child(UiNode{}, t);
  }
  return Child(Of(*up), t);
}

void UiGeometry::Corners(const UiNode& n, Vector2 out[4]) {
  const Rect& r = n.rect;
  out[0] = n.toScreen.Apply({r.xMin(), r.yMin()});
  out[1] = n.toScreen.Apply({r.xMin(), r.yMax()});
  out[2] = n.toScreen.Apply({r.xMax(), r.yMax()});
  out[3] = n.toScreen.Apply({r.xMax(), r.yMin()});
}

bool UiGeometry::Contains(const Vector2 c[4], Vector2 p) {
  const Vector2 u = c[3] - c[0], v = c[1] - c[0], w = p - c[0];
  // Solves p = c[0] + s·u + t·v, so rotated and skewed widgets are tested exactly. A determinant
  // near zero means the corners enclose no area, and dividing by it would give meaningless
  // fractions.
  const float det = u.x * v.y - u.y * v.x;
  if (std::fabs(det) < 1e-6f) return false;
  const float s = (w.x * v.y - w.y * v.x) / det, t = (u.x * w.y - u.y * w.x) / det;
  constexpr float eps = 1e-5f;
  return s >= -eps && s <= 1 + eps && t >= -eps && t <= 1 + eps;
}

Rect UiGeometry::Bounds(const Vector2 c[4]) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace wb
