/*
 * Turns the rig's position between two poses into a camera field of view.
 */
#include "player/PoseFieldOfView.h"

namespace wb {

void PoseFieldOfView::Apply() {
  Camera* cam = camera.get();
  Transform* r = rig.get();
  Transform* from = menuPose.get();
  Transform* to = playPose.get();
  if (!cam || !r || !from || !to) return;
  const Vector3 a = from->localPosition(), path = to->localPosition() - a;
  const float length2 = Vector3::Dot(path, path);
  // Projects the rig onto the path: a quarter of the way gives 0.25. Coinciding poses would divide
  // by zero, so they give the play view.
  const float t = length2 > 0 ? Mathf::Clamp01(Vector3::Dot(r->localPosition() - a, path) / length2) : 1;
  cam->fieldOfView = menuFieldOfView + (playFieldOfView - menuFieldOfView) * t;
}

}  // namespace wb
