#include "platform/screen/OffScreenKit.h"

#include <cmath>

#include "platform/screen/Screen.h"

namespace wb {

bool OffScreenKit::IsVisible(Vector3 p, float w, float h) {
  return p.z > 0 && p.x > 0 && p.x < w && p.y > 0 && p.y < h;
}

bool OffScreenKit::IsVisible(Vector3 p) { return IsVisible(p, float(Screen::width()), float(Screen::height())); }

Vector3 OffScreenKit::ScreenCentre() { return {float(Screen::width()) / 2, float(Screen::height()) / 2, 0}; }

Vector3 OffScreenKit::ScreenBounds(float offset) {
  return {float(Screen::width()) / 2 * offset, float(Screen::height()) / 2 * offset, 0};
}

OffScreenKit::EdgePlacement OffScreenKit::EdgePositionAndAngle(Vector3 screenPosition, Vector3 centre, Vector3 bounds) {
  Vector3 p = screenPosition - centre;
  p.z = 0;
  if (screenPosition.z < 0) p = -p;
  // Single precision on purpose: straight up or down, atan2 lands just past ±π/2 and tan then
  // has the sign that puts the marker on the correct edge.
  float angle = std::atan2(p.y, p.x);
  float slope = std::tan(angle);
  p.x = p.x > 0 ? bounds.x : -bounds.x;
  p.y = p.x * slope;
  if (p.y > bounds.y) {
    p = {bounds.y / slope, bounds.y, 0};
  } else if (p.y < -bounds.y) {
    p = {-bounds.y / slope, -bounds.y, 0};
  }
  return {p + centre, angle};
}

}  // namespace wb
