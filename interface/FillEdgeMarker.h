#pragma once
// FillEdgeMarker: keeps a small picture on the moving edge of a horizontally filled image (the
// arrow riding a loading bar), and bobs it a little so the screen is seen to be alive while the
// bar creeps.

#include "platform/Scene.h"

namespace wb {

class Image;
class RectTransform;

class FillEdgeMarker : public Component {
  WB_COMPONENT(FillEdgeMarker)
 public:
  Ref<Image> fill;            // the filled image, left to right
  float bob = 4;              // canvas units up and down
  float bobsPerSecond = 1.5f;

  void LateUpdate() override;
};

}  // namespace wb
