#pragma once
// LaunchAim: turns the launch point's parent under the camera so that the straight shot lands
// where the player looks. The view ray from the camera finds the point it meets (an enemy, the
// ground, a target); the launch direction is the flatter arc that carries an arrow of the bow's
// force there, pitched up from the view as far as the distance needs. Beyond the bow's reach it
// is the farthest shot towards that side, so the marker falls short of the view and shows the
// reach. The preview and the volley both read the launch point, so the preview stays exact.
// While the shoot clip plays (from the lift to its end) the pose holds still.
//
// Runs after the camera has turned (Update) and before the launcher draws the preview
// (LateUpdate of a component registered later).

#include <vector>

#include "platform/Physics.h"
#include "platform/Scene.h"

namespace wb {

class PlayerController;

class LaunchAim final : public Component {
  WB_COMPONENT(LaunchAim)
 public:
  Ref<Transform> view;             // the camera
  Ref<Transform> launchPoint;      // the launcher's first launch point, a child of this object
  Ref<PlayerController> PC;        // the bow whose force the shot flies at
  int layerMask = ~0;              // what the view ray stops at: the preview's surfaces...
  int arrowLayer = -1;             // ...that this layer's arrows collide with (-1: all of them)
  float lookDistance = 150;        // world units the view ray reaches

  void LateUpdate() override { Aim(); }
  void Aim();
  Vector3 target() const { return target_; }  // the point looked at this frame
  int ViewMask() const;                        // what the view ray stops at

 private:
  Vector3 target_;
  std::vector<RaycastHit> hits_;  // the look ray's, kept for reuse
};

}  // namespace wb
