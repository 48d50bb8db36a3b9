#pragma once
// AcidArrow: a kind with the explosive layout but no hit effect of its own: it flies and sticks
// like a normal arrow and its explosion collider stays at size zero.

#include "player/ExplosiveArrow.h"

namespace wb {

class AcidArrow : public ExplosiveArrow {
  WB_COMPONENT(AcidArrow)
 public:
  void ThunderEffect(float time);  // stops the mesh's tweens; nothing calls it

 protected:
  void BeforeExplosiveReset() override;
};

}  // namespace wb
