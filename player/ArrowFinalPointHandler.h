#pragma once
// ArrowFinalPointHandler: moves a marker object from the angles of the object it follows (the
// camera): its z follows the yaw and its x the pitch, each mapped linearly between two bounds.

#include "platform/Scene.h"

namespace wb {

class ArrowFinalPointHandler : public Component {
  WB_COMPONENT(ArrowFinalPointHandler)
 public:
  Ref<Transform> arrowFinalPoint;  // the marker moved
  Ref<Transform> toFollow;         // whose world angles drive it
  float arrowFinalPointFollowMinimumZ = 0, arrowFinalPointFollowMaximumZ = 0;
  float toFollowminimumY = 0, toFollowmaximumY = 360;  // yaw bounds, degrees in [0, 360)
  float arrowFinalPointFollowMinimumX = 0, arrowFinalPointFollowMaximumX = 0;
  float toFollowminimumX = 0, toFollowmaximumX = 360;  // pitch bounds, degrees in [0, 360)

  void Update() override;
};

}  // namespace wb
