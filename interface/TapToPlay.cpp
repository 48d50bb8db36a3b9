#include "interface/TapToPlay.h"

#include "core/GameManager.h"
#include "platform/Input.h"

namespace wb {

void TapToPlay::Update() {
  GameManager* gm = GameManager::instance;
  if (gm && gm->IsMainMenuState() && Input::GetMouseButtonUp(0)) gm->GameStart();
}

}  // namespace wb
