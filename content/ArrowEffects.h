#pragma once
// ArrowEffects: the parts of the arrow templates that act where an arrow strikes: the explosion
// collider (a unit sphere trigger at scale 0, which the blast swells) with the blast effect —
// a flash, flying debris and smoke on one object, with its own positioned sound — for the
// exploding kinds; the poison cloud and the clinging poison; the thunder kind's lightning ball,
// search volume, chain handler and bolt; the rock arrow's rocks; the grenade arrow's bomblet
// template and its spinning pointer.

namespace wb {

class ArrowInfo;

class ArrowEffects {
 public:
  // Adds what the kind at `index` (0..9) needs to its template; the normal kind needs nothing.
  static void Add(ArrowInfo& arrow, int index);
};

}  // namespace wb
