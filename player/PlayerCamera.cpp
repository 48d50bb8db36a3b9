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
    mouseX = valuex * mouseSensitivity * Time::deltaTime();
    mouseY = valuey * mouseSensitivity * Time::deltaTime();
    xClamp = Mathf::Clamp(xClamp + mouseY, FPS_MinMaxAngles.x, FPS_MinMaxAngles.y);
    Vector3 e = t.eulerAngles();
    t.SetEulerAngles({-xClamp, e.y, e.z});
  }
  Vector3 e = t.eulerAngles();
  t.SetEulerAngles({e.x, e.y, 0});
  t.Rotate({0, mouseX, 0}, Space::Self);
}

}  // namespace wb
