#pragma once
// ArrowShootController: the container every launched arrow is placed under, and the holder of
// the path line's material. One per gameplay scene.

#include "platform/Effects.h"
#include "platform/Scene.h"

namespace wb {

class ArrowShootController : public Component {
  WB_COMPONENT(ArrowShootController)
 public:
  static inline Ref<ArrowShootController> instance;

  Material LineRendererMat;  // given to the path preview line once it is found

  void Awake() override { instance = this; }
};

}  // namespace wb
