/*
 * Rewrites the marker's world x and z on each update and keeps its y.
 */
#include "player/ArrowFinalPointHandler.h"

namespace wb {

void ArrowFinalPointHandler::Update() {
  if (!arrowFinalPoint || !toFollow) return;
  Vector3 p = arrowFinalPoint->position();
  Vector3 angles = toFollow->eulerAngles();
  // With yaw bounds 0 and 360, a yaw of 90 gives 0.25.
  float ty = Mathf::InverseLerp(toFollowminimumY, toFollowmaximumY, angles.y);
  float tx = Mathf::InverseLerp(toFollowminimumX, toFollowmaximumX, angles.x);
  p.z = Mathf::Lerp(arrowFinalPointFollowMinimumZ, arrowFinalPointFollowMaximumZ, ty);
  p.x = Mathf::Lerp(arrowFinalPointFollowMinimumX, arrowFinalPointFollowMaximumX, tx);
  arrowFinalPoint->SetPosition(p);
}

}  // namespace wb
