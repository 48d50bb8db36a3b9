#pragma once
// IconPainter: paints an icon from shapes into a square RGBA picture, anti-aliased. Shapes are
// signed distance functions in unit coordinates (0–1 across the icon, y up, negative inside),
// so an icon reads as a few lines of geometry and stays crisp at whatever size it is painted.
// Paint calls composite in order, each over what is there. Pixels come out premultiplied.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Math.h"

namespace wb {

class IconPainter {
 public:
  using Sdf = std::function<float(Vector2)>;

  explicit IconPainter(int size);  // pixels per side, >= 1
  int size() const { return size_; }

  // ---- painting ----
  void Fill(const Sdf& shape, Color color);
  void Fill(const Sdf& shape, Color top, Color bottom, float yTop = 1, float yBottom = 0);  // vertical gradient
  // The shape grown by `width` in `color`, then the shape itself: a cartoon outline.
  void FillOutlined(const Sdf& shape, Color color, Color outline, float width = 0.03f);
  void Stroke(const Sdf& shape, float width, Color color);  // a band of `width` centred on the edge
  void Clear();

  // Premultiplied RGBA8, rows top-down.
  std::vector<uint8_t> Pixels() const;
  Color At(int x, int yFromTop) const;  // premultiplied

  // ---- shapes ----
  static Sdf Circle(Vector2 centre, float radius);
  static Sdf Ellipse(Vector2 centre, Vector2 radii);  // approximate distance, fine for fills
  static Sdf Box(Vector2 centre, Vector2 half, float cornerRadius = 0, float angleDegrees = 0);
  static Sdf Capsule(Vector2 a, Vector2 b, float radius);  // a thick line with round ends
  static Sdf Polygon(std::vector<Vector2> points);          // any simple polygon
  static Sdf Ring(Vector2 centre, float radius, float halfWidth);
  // A ring's piece from one angle to the other, counter-clockwise, degrees (0 points right).
  static Sdf Arc(Vector2 centre, float radius, float halfWidth, float fromDegrees, float toDegrees);
  static Sdf Star(Vector2 centre, float outer, float inner, int points, float rotationDegrees = 90);

  static Sdf Union(Sdf a, Sdf b);
  static Sdf Subtract(Sdf a, Sdf b);  // a without b
  static Sdf Intersect(Sdf a, Sdf b);
  static Sdf Grow(Sdf a, float by);   // negative shrinks
  static Sdf Move(Sdf a, Vector2 by);

 private:
  void Composite(const Sdf& shape, const std::function<Color(Vector2)>& color, float grow);

  int size_;
  std::vector<Color> pixels_;  // premultiplied, rows top-down
};

}  // namespace wb
