#pragma once
// WorldScale: the size of the game's world against the metres its models and level files are
// drawn in. The bow's launch speeds (6 to 11 world units per second) and the enemies' walking
// speeds are fixed in world units; drawn at full size, an arrow would take 2 to 3 s to cross a
// 12 m field and a soldier 80 s to walk it. At half size a fresh bow reaches about 10 units
// (20 drawn metres) and a typical shot lands in under a second, while gravity stays what it is
// for a body of the drawn size: 9.81 drawn metres per second squared.
//
// Level files, the castle, the props and the enemy and archer models are authored in drawn
// metres and built under a parent of this scale; everything that moves by code (speeds, the
// physics, ranged attackers' stopping distances) is in world units.

namespace wb {

struct WorldScale {
  static constexpr float kPerMetre = 0.5f;                   // world units per drawn metre
  static constexpr float kGravity = 9.81f * kPerMetre;       // world units per second squared
};

}  // namespace wb
