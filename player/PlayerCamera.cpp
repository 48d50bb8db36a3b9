#include "player/PlayerCamera.h"

#include "core/GameManager.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "platform/Input.h"
#include "platform/Time.h"

namespace wb {

void PlayerCamera::RotateCamera() {
  GameManager* gm = GameManager::instance;
  if (gm && (gm->IsLevelCompleteState() || gm->IsGameOverState())) return;
  Transform& t = transform();
  if (gm && gm->IsMainMenuState()) {
    mouseX = 0;
    mouseY = 0;
    LevelInfo* level = LevelManager::instance ? LevelManager::instance->CurrentLevel.get() : nullptr;
    xClamp = level ? level->XYClamp.x : 0;
    yClamp = level ? level->XYClamp.y : 0;
    xClamp = Mathf::Clamp(xClamp + mouseY, FPS_MinMaxAngles.x, FPS_MinMaxAngles.y);
    yClamp = yClamp - mouseX;
    t.SetEulerAngles({-xClamp, -yClamp, t.eulerAngles().z});
  } else {
    if (!StopControlsUse) {
      valuex = Input::GetAxis("Mouse X");
      valuey = Input::GetAxis("Mouse Y");
    } else {
      valuey = 0;
    }
    // A drag turns the view by its length whatever the frame rate (a frame's axis reading is
    // that frame's share of the drag, so scaling it by the frame time would make a fast screen
    // turn slowly); a turn button turns at its rate per second. Nothing turns while the game's
    // time scale is 0.
    const float step = StopControlsUse ? Time::deltaTime() : (Time::timeScale() > 0 ? kDragSeconds : 0);
    mouseX = valuex * mouseSensitivity * step;
    mouseY = valuey * mouseSensitivity * step;
    xClamp = Mathf::Clamp(xClamp + mouseY, FPS_MinMaxAngles.x, FPS_MinMaxAngles.y);
    Vector3 e = t.eulerAngles();
    t.SetEulerAngles({-xClamp, e.y, e.z});
  }
  Vector3 e = t.eulerAngles();
  t.SetEulerAngles({e.x, e.y, 0});
  t.Rotate({0, mouseX, 0}, Space::Self);
}

}  // namespace wb
