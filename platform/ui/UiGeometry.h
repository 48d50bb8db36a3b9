#pragma once
// UiGeometry: where interface objects land on the screen. Each object under a canvas has a
// local space with its origin at its pivot, in canvas units; a 2D affine map takes it to screen
// pixels. A RectTransform child sits at its anchor reference point plus its anchored position
// inside its parent's rectangle; an object without one sits at its Transform's local position
// and has an empty rectangle. Local z rotation and x/y scale of every level count (so scaled-to-
// zero and spinning widgets draw and hit where they appear); x/y rotations are ignored.
// A root canvas fills the screen: its rectangle is the screen divided by its scale factor. Its
// own children are anchored in the screen's safe area (Screen::safeArea: clear of a phone's
// notch and rounded corners) along every axis they do not stretch right across, so a top bar
// stays below the notch while a background that stretches over the whole canvas still fills
// the screen.
// Used by RectTransform, the layout groups and UiSystem; game code reads the results there.

#include "platform/Math.h"
#include "platform/scene/Object.h"

namespace wb {

class Canvas;
class Transform;
class RectTransform;

struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a·x + b·y + tx, y' = c·x + d·y + ty

  Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const;  // this after o
  static Affine2 Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 Scale(float s) { return {s, 0, 0, s, 0, 0}; }
};

struct UiNode {
  Affine2 toScreen;          // local space (origin at the pivot, canvas units) → screen pixels
  Rect rect;                 // the object's rectangle in its local space
  Vector2 anchorRef;         // RectTransform objects: the anchor reference point in the parent's space
  Canvas* canvas = nullptr;  // the root canvas at or above it; null outside any canvas
  bool safeX = false, safeY = false;  // it spans the whole screen along x / y (the root canvas, full-stretch panels)
  Rect safe;                 // then: the safe area in its local space along that axis
};

class UiGeometry {
 public:
  static Vector2 ScreenSize();                          // pixels, from Screen
  static UiNode RootCanvas(Canvas& canvas);             // a root canvas: fills the screen
  static UiNode Child(const UiNode& parent, const Transform& child);
  static UiNode Of(const Transform& t);                 // walks up to the root canvas; O(depth²)

  // Screen corners of a node's rectangle: bottom-left, top-left, top-right, bottom-right.
  static void Corners(const UiNode& node, Vector2 out[4]);
  // Inside the parallelogram of the corners (edges included); never for an empty rectangle.
  static bool Contains(const Vector2 corners[4], Vector2 point);
  static Rect Bounds(const Vector2 corners[4]);
};

}  // namespace wb
