#pragma once
// CameraShake: a short jolt of the drawn view (a strike on the gate, the gate bursting). It turns
// the camera's drawn view only (Camera::shakeAngles), so the aim, the preview and every shot stay
// exactly where the player put them. Added to the camera on first use; a new kick while one runs
// takes the stronger of the two and starts its fade again. Runs on unscaled time, so a pause
// lets it settle instead of freezing the view askew.

#include "platform/Effects.h"
#include "platform/Scene.h"

namespace wb {

class CameraShake final : public Component {
  WB_COMPONENT(CameraShake)
 public:
  // Shakes `camera`'s view for `seconds`, up to `degrees` in pitch and yaw, fading out.
  static void Kick(Camera& camera, float seconds, float degrees);
  float strength() const;  // degrees the shake may reach now; 0 when settled

  void Update() override;
  void OnDisable() override;

 private:
  void Begin(float seconds, float degrees);
  float seconds_ = 0, degrees_ = 0, left_ = 0, t_ = 0;
  float phase_[2] = {0, 0};
};

}  // namespace wb
