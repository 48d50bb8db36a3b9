/*
 * Solves the launch with closed formulas: Solve picks a direction and a flight time, Landing runs
 * a shot forward to a height, and Farthest gives the heading when Solve finds no arc. The
 * functions share no state and take g as a positive size.
 */
#include "player/BallisticArc.h"

#include <cmath>

namespace wb {

std::optional<BallisticArc> BallisticArc::Solve(Vector3 from, Vector3 to, float speed, float g) {
  Vector3 d = to - from;
  Vector3 flat{d.x, 0, d.z};
  float x = flat.magnitude(), y = d.y, v2 = speed * speed;
  if (speed <= 0) return std::nullopt;
  if (g <= 1e-6f) {
    if (d.sqrMagnitude() < 1e-8f) return std::nullopt;
    return BallisticArc{d.normalized(), d.magnitude() / speed};
  }
  if (x < 1e-4f) {  // straight up or down: y = ±v t − g t²/2
    float disc = v2 - 2 * g * y;
    if (disc < 0) return std::nullopt;
    // The earlier crossing of y in either case: on the way up for a target above, on the way down
    // for one below.
    float t = y >= 0 ? (speed - std::sqrt(disc)) / g : (-speed + std::sqrt(disc)) / g;
    return BallisticArc{y >= 0 ? Vector3::up() : Vector3::down(), t};
  }
  float disc = v2 * v2 - g * (g * x * x + 2 * y * v2);
  if (disc < 0) return std::nullopt;
  // The minus root gives the flatter arc. With speed 10, g 10, x 8 and y 0, disc is 3600 and the
  // tangent (100 - 60) / 80 = 0.5.
  float tanTheta = (v2 - std::sqrt(disc)) / (g * x);
  float theta = std::atan(tanTheta);
  Vector3 h = flat / x;
  Vector3 dir = h * std::cos(theta) + Vector3::up() * std::sin(theta);
  return BallisticArc{dir.normalized(), x / (speed * std::cos(theta))};
}

Vector3 BallisticArc::Landing(Vector3 from, Vector3 direction, float speed, float g, float groundY) {
  Vector3 v = direction * speed;
  float h = from.y - groundY;
  // Ground above the top of the arc would make the root's argument negative; clamped to 0, it
  // gives the time of the peak.
  float t = g > 1e-6f ? (v.y + std::sqrt(std::max(v.y * v.y + 2 * g * h, 0.0f))) / g : (v.y < 0 ? h / -v.y : 0);
  return {from.x + v.x * t, groundY, from.z + v.z * t};
}

Vector3 BallisticArc::Farthest(Vector3 from, Vector3 to, float speed, float g, float drop) {
  Vector3 flat{to.x - from.x, 0, to.z - from.z};
  if (flat.sqrMagnitude() < 1e-8f) return Vector3::up();
  // Over ground h below the start the farthest elevation has tan = v / sqrt(v² + 2 g h).
  float v2 = speed * speed;
  // With drop 0 both arguments equal the speed, which gives 45 degrees; a deeper drop flattens the
  // shot.
  float theta = std::atan2(speed, std::sqrt(std::max(v2 + 2 * g * std::max(drop, 0.0f), 0.0f)));
  return (flat.normalized() * std::cos(theta) + Vector3::up() * std::sin(theta)).normalized();
}

}  // namespace wb
