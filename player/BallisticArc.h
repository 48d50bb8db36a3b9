#pragma once
// BallisticArc: the launch direction that carries a projectile of a given speed under gravity
// from one point to another, on the flatter of the two arcs, and the farthest shot when the
// point is out of reach. The aim (LaunchAim) and the bot both solve their shots with it.

#include <optional>

#include "platform/Math.h"

namespace wb {

struct BallisticArc {
  Vector3 direction;       // unit
  float flightTime = 0;    // seconds

  // `g` is the size of the downward gravity. nullopt when `to` is out of reach.
  static std::optional<BallisticArc> Solve(Vector3 from, Vector3 to, float speed, float g);
  // Where a shot along `direction` comes down to the height `groundY`.
  static Vector3 Landing(Vector3 from, Vector3 direction, float speed, float g, float groundY);
  // The direction towards `to`'s side that flies farthest over ground `drop` below the start.
  static Vector3 Farthest(Vector3 from, Vector3 to, float speed, float g, float drop);
};

}  // namespace wb
