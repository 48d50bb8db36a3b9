#pragma once
// PoseFieldOfView: the camera's field of view follows the archer's rig between its two poses.
// The menu's pose stands high behind the castle with a wide view, so the sky, the gatehouse and
// the towers along the wall show at the level's preview pitch; as the rig steps down onto the
// walkway when play starts, the view narrows to the play view's in the same half second.

#include "platform/Effects.h"
#include "platform/Scene.h"

namespace wb {

class PoseFieldOfView : public Component {
  WB_COMPONENT(PoseFieldOfView)
 public:
  Ref<Camera> camera;
  Ref<Transform> rig;       // the transform the poses move
  Ref<Transform> menuPose;  // where the rig stands on the menu, and the menu's field of view
  Ref<Transform> playPose;
  float menuFieldOfView = 60;
  float playFieldOfView = 60;

  void LateUpdate() override { Apply(); }
  // Sets the camera's field of view for where the rig stands on its way between the poses.
  void Apply();
};

}  // namespace wb
