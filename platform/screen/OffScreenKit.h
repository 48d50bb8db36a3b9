#pragma once
// OffScreenKit: the screen geometry behind off-screen markers. A marker follows a target that
// the camera does not show: it sits on a rectangle inside the screen edge, on the line from the
// screen centre towards the target, and turns to point at it. Screen positions come from
// Camera::WorldToScreenPoint: (x, y) pixels from the bottom left, z the depth in front of the
// camera (negative behind it).

#include "platform/Math.h"

namespace wb {

class OffScreenKit {
 public:
  struct EdgePlacement {
    Vector3 position;  // pixels, z = 0
    float angle;       // radians, atan2 of the direction from the centre (0 points right, counter-clockwise)
  };

  // True when z > 0 and 0 < x < width and 0 < y < height, all strict: a point on the border is off screen.
  static bool IsVisible(Vector3 screenPosition, float screenWidth, float screenHeight);
  static bool IsVisible(Vector3 screenPosition);  // against the current screen size
  // Screen centre (width / 2, height / 2, 0) and marker half-extents (width / 2 · offset,
  // height / 2 · offset, 0) of the current screen.
  static Vector3 ScreenCentre();
  static Vector3 ScreenBounds(float offset);
  // Where the marker for this screen position goes and which way it points. Behind the camera
  // the position is first mirrored through the centre, undoing the mirror of the projection.
  static EdgePlacement EdgePositionAndAngle(Vector3 screenPosition, Vector3 screenCentre, Vector3 screenBounds);
};

}  // namespace wb
