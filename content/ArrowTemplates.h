#pragma once
// ArrowTemplates: the player's arrow kinds as templates, in kind index order (0 normal, 1 fire,
// 2 nuke, 3 thunder, 4 flurry, 5 axe, 6 poison), each with its own look built from primitives:
// one merged mesh per arrow (so a pooled arrow is one draw), a trail in the kind's colour and,
// for the elemental kinds, a particle trail. Every arrow flies on the "Arrow" layer, which does
// not touch itself, so a volley leaving one point does not collide with itself.
//
// An arrow's root carries its class (ArrowInfo or the kind's subclass), a dynamic rigid body
// with continuous collision, a capsule collider along its forward axis and an audio source; its
// children are "Mesh" (mesh_), "Trail", "CenterOfMass" and, where the kind has one, "ParticleTrail".

#include <vector>

#include "platform/Scene.h"

namespace wb {

class ArrowInfo;

class ArrowTemplates {
 public:
  static constexpr int kKinds = 7;
  static constexpr int kArrowLayer = 9;  // named "Arrow"

  // Names the arrow layer and keeps it from touching itself. Idempotent.
  static void SetUpLayers();
  // The seven templates in the template store of the current Runtime, made on its first call.
  static std::vector<ArrowInfo*> Build();
  // A new template of one kind (index 0..6; 7 rock, 8 grenade and 9 acid, kinds no upgrade
  // selects; any other index builds a normal arrow).
  static ArrowInfo* BuildKind(int index);
};

}  // namespace wb
