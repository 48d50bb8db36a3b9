#pragma once
// WorldScale: the size of the game's world against the metres its models and level files are
// drawn in. The bow's launch speeds (6 to 11 world units per second) and the enemies' walking
// speeds are fixed in world units; drawn at full size, an arrow would take 2 to 3 s to cross a
// 12 m field and a soldier 80 s to walk it. At half size a typical shot lands in under a second
// and a soldier crosses the field in 25 s.
//
// Level files, the castle, the props and the enemy, archer and arrow models are authored in
// drawn metres and built under a parent of this scale; everything that moves by code (speeds,
// the physics, ranged attackers' stopping distances) is in world units.
//
// Bodies fall as drawn bodies do, at 9.81 drawn metres per second squared: the enemies' own
// gravity, their ragdolls and what breaks or is thrown. The world's gravity, which arrows fly
// under, is half that, so a fresh bow reaches about 35 drawn metres and the last force upgrade
// three times as far; bodies under the physics carry a gravity scale that makes up the rest.

namespace wb {

struct WorldScale {
  static constexpr float kPerMetre = 0.5f;                   // world units per drawn metre
  static constexpr float kGravity = 9.81f * kPerMetre;       // a body's fall, world units/s²
  static constexpr float kArrowGravity = kGravity * 0.5f;    // the world's gravity, world units/s²
  static constexpr float kBodyGravityScale = kGravity / kArrowGravity;  // on bodies that fall
  // An arrow's sounds play at full level within this many world units of the listener and fade
  // as 1/distance beyond, so a hit at the far end of a fresh bow's reach is about 6 dB under one
  // at the gate rather than 20.
  static constexpr float kArrowSoundFullWithin = 8;
  // An enemy's (its cries, its blows on the gate): nearer, so strikes at the gate, a few units
  // below the listener, sit about 5 dB under a full clip instead of pressing on the limiter.
  static constexpr float kEnemySoundFullWithin = 3;
};

}  // namespace wb
