/*
 * Paints antialiased icons from signed distance functions, which are negative inside a shape and
 * positive outside. Shapes live in a unit square with y up, while pixels are stored from the top
 * row down. The factories build distance functions, the combinators wrap them, and the fill and
 * stroke methods all end in Composite, which blends over what is already there, so call order is
 * layer order. Stored colours are premultiplied by alpha, and both Pixels and At return them that
 * way.
 */
#include "platform/uidraw/IconPainter.h"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Len(Vector2 a) { return std::sqrt(Dot(a, a)); }
Vector2 Abs(Vector2 a) { return {std::fabs(a.x), std::fabs(a.y)}; }
Vector2 Max0(Vector2 a) { return {std::max(a.x, 0.0f), std::max(a.y, 0.0f)}; }
Vector2 Rotate(Vector2 p, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}
constexpr float kDeg = Mathf::PI / 180;
}  // namespace

// pixels_ is sized from size_, so size_ must be declared first in the class.
IconPainter::IconPainter(int size) : size_(std::max(1, size)), pixels_(size_t(size_) * size_t(size_), Color::clear()) {}

void IconPainter::Clear() { std::fill(pixels_.begin(), pixels_.end(), Color::clear()); }

void IconPainter::Composite(const Sdf& shape, const std::function<Color(Vector2)>& color, float grow) {
  const float n = float(size_);
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x) {
      const Vector2 p{(float(x) + 0.5f) / n, 1 - (float(y) + 0.5f) / n};
      // Distance times the icon's size gives pixels, so edges blend over about one pixel at any
      // size. A pixel centre exactly on the edge gets cover 0.5, and one half a pixel outside gets
      // none.
      const float d = (shape(p) - grow) * n;  // pixels
      const float cover = Mathf::Clamp01(0.5f - d);
      if (cover <= 0) continue;
      const Color c = color(p);
      const float a = c.a * cover;
      Color& dst = pixels_[size_t(y) * size_t(size_) + size_t(x)];
      dst = Color{c.r * a, c.g * a, c.b * a, a} + dst * (1 - a);
    }
}

void IconPainter::Fill(const Sdf& shape, Color color) {
  Composite(shape, [color](Vector2) { return color; }, 0);
}

void IconPainter::Fill(const Sdf& shape, Color top, Color bottom, float yTop, float yBottom) {
  const float span = yTop - yBottom;
  // A zero span would divide by zero, so it paints the top colour throughout.
  Composite(shape, [=](Vector2 p) { return Color::Lerp(bottom, top, span != 0 ? (p.y - yBottom) / span : 1); }, 0);
}

// The grown outline is painted under the fill, so it shows outside the shape and also through a
// translucent fill.
void IconPainter::FillOutlined(const Sdf& shape, Color color, Color outline, float width) {
  Composite(shape, [outline](Vector2) { return outline; }, width);
  Fill(shape, color);
}

void IconPainter::Stroke(const Sdf& shape, float width, Color color) {
  // The band is centred on the edge: with width 0.1, a point 0.03 away gives 0.03 - 0.05 = -0.02,
  // which is inside.
  Fill([shape, width](Vector2 p) { return std::fabs(shape(p)) - width * 0.5f; }, color);
}

std::vector<uint8_t> IconPainter::Pixels() const {
  std::vector<uint8_t> out(pixels_.size() * 4);
  auto byte = [](float v) { return uint8_t(std::lround(Mathf::Clamp01(v) * 255)); };
  for (size_t i = 0; i < pixels_.size(); ++i) {
    out[i * 4 + 0] = byte(pixels_[i].r);
    out[i * 4 + 1] = byte(pixels_[i].g);
    out[i * 4 + 2] = byte(pixels_[i].b);
    out[i * 4 + 3] = byte(pixels_[i].a);
  }
  return out;
}

Color IconPainter::At(int x, int yFromTop) const {
  x = std::clamp(x, 0, size_ - 1);
  yFromTop = std::clamp(yFromTop, 0, size_ - 1);
  return pixels_[size_t(yFromTop) * size_t(size_) + size_t(x)];
}

// ---- shapes ----

IconPainter::Sdf IconPainter::Circle(Vector2 c, float r) {
  return [c, r](Vector2 p) { return Len(p - c) - r; };
}

IconPainter::Sdf IconPainter::Ellipse(Vector2 c, Vector2 radii) {
  return [c, radii](Vector2 p) {
    const Vector2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
    // The edge is exact but the distance is approximate. With radii 0.4 and 0.2, a point 0.04
    // beyond the long end gives 0.02, so grown outlines come out wider there. Both radii must be
    // above zero.
    return (Len(q) - 1) * std::min(radii.x, radii.y);
  };
}

IconPainter::Sdf IconPainter::Box(Vector2 c, Vector2 half, float r, float angle) {
  return [=](Vector2 p) {
    // The point is turned back instead of the box, then folded into one quadrant. Subtracting half
    // and adding r shrinks the box, and the final - r rounds it back out, so half includes the
    // corners.
    const Vector2 q = Abs(Rotate(p - c, -angle * kDeg)) - half + Vector2{r, r};
    return Len(Max0(q)) + std::min(std::max(q.x, q.y), 0.0f) - r;
  };
}

IconPainter::Sdf IconPainter::Capsule(Vector2 a, Vector2 b, float r) {
  return [=](Vector2 p) {
    const Vector2 pa = p - a, ba = b - a;
    const float len2 = Dot(ba, ba);
    // Equal ends have no direction, so h stays 0 and the shape is a circle around a.
    const float h = len2 > 0 ? Mathf::Clamp01(Dot(pa, ba) / len2) : 0;
    return Len(pa - ba * h) - r;
  };
}

IconPainter::Sdf IconPainter::Polygon(std::vector<Vector2> v) {
  return [v = std::move(v)](Vector2 p) {
    // Too few vertices enclose nothing, so the distance is large enough that a plain fill draws no
    // pixel.
    if (v.size() < 3) return 1.0f;
    float d = Dot(p - v[0], p - v[0]);
    float sign = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      const Vector2 e = v[j] - v[i], w = p - v[i];
      // The floor on the divisor keeps repeated vertices from dividing by zero.
      const float h = Mathf::Clamp01(Dot(w, e) / std::max(Dot(e, e), 1e-12f));
      const Vector2 b = w - e * h;
      d = std::min(d, Dot(b, b));
      const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
      // Each edge crossed beside the point flips the sign, so winding direction doesn't matter and
      // self-overlaps follow the even-odd rule.
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
  };
}

IconPainter::Sdf IconPainter::Ring(Vector2 c, float r, float halfWidth) {
  return [=](Vector2 p) { return std::fabs(Len(p - c) - r) - halfWidth; };
}

IconPainter::Sdf IconPainter::Arc(Vector2 c, float r, float halfWidth, float from, float to) {
  float span = std::fmod(to - from, 360.0f);
  // The sweep runs anticlockwise: 300 to 60 gives -240, then 120. Equal angles give a full circle.
  if (span <= 0) span += 360;
  const Vector2 a = c + Vector2{std::cos(from * kDeg), std::sin(from * kDeg)} * r;
  const Vector2 b = c + Vector2{std::cos((from + span) * kDeg), std::sin((from + span) * kDeg)} * r;
  return [=](Vector2 p) {
    float angle = std::atan2(p.y - c.y, p.x - c.x) / kDeg - from;
    angle = std::fmod(angle, 360.0f);
    if (angle < 0) angle += 360;
    if (angle <= span) return std::fabs(Len(p - c) - r) - halfWidth;
    return std::min(Len(p - a), Len(p - b)) - halfWidth;  // round ends
  };
}

IconPainter::Sdf IconPainter::Star(Vector2 c, float outer, float inner, int points, float rotation) {
  std::vector<Vector2> v;
  points = std::max(points, 2);
  for (int i = 0; i < points * 2; ++i) {
    // Outer and inner vertices alternate, beginning with a tip at rotation; five points step by 36
    // degrees.
    const float a = (rotation + 180.0f * float(i) / float(points)) * kDeg;
    v.push_back(c + Vector2{std::cos(a), std::sin(a)} * (i % 2 ? inner : outer));
  }
  return Polygon(std::move(v));
}

IconPainter::Sdf IconPainter::Union(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::min(a(p), b(p)); };
}
IconPainter::Sdf IconPainter::Subtract(Sdf a, Sdf b) {
  // Negating b swaps its inside and outside. The result is not an exact distance everywhere, so
  // growing or stroking it is approximate near the cut.
  return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), -b(p)); };
}
IconPainter::Sdf IconPainter::Intersect(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), b(p)); };
}
IconPainter::Sdf IconPainter::Grow(Sdf a, float by) {
  return [a = std::move(a), by](Vector2 p) { return a(p) - by; };
}
IconPainter::Sdf IconPainter::Move(Sdf a, Vector2 by) {
  // Moving the shape by an offset means sampling it at the point shifted the other way.
  return [a = std::move(a), by](Vector2 p) { return a(p - by); };
}

}  // namespace wb
