#pragma once
// NukeArrow: the nuke kind: every arrow of its volley flies straight, one every 0.175 s, and
// vanishes in a big blast where it strikes, shaking the camera. Fewer arrows per volley make
// each one hit harder (ArrowSkinManager::NukeDamage) and push harder.

#include "player/ExplosiveArrow.h"

namespace wb {

class NukeArrow : public ExplosiveArrow {
  WB_COMPONENT(NukeArrow)
 public:
  // The hit dispatch's entry point: hides the arrow; the blast runs on ArrowSkinManager.
  void Detonate(float time);

 protected:
  void BeforeExplosiveReset() override;  // the mesh its blast hid comes back
};

}  // namespace wb
