#include "interface/TapToPlay.h"

#include "core/GameManager.h"
#include "interface/UIManager.h"
#include "platform/Input.h"

namespace wb {

bool TapToPlay::DialogueOpen() {
  UIManager* ui = UIManager::instance;
  if (!ui) return false;
  for (const Ref<GameObject>& d : {ui->SettingDialogue, ui->UpgradeDialogueInformationDialogue, ui->BonusLevelDialogue,
                                   ui->BowSkinSelectionDialogue})
    if (d && d->activeInHierarchy()) return true;
  return false;
}

void TapToPlay::Update() {
  GameManager* gm = GameManager::instance;
  if (!gm || !gm->IsMainMenuState()) return;
  // A press that met an open dialogue stays the dialogue's, even if the dialogue closed under it.
  if (Input::GetMouseButtonDown(0)) heldByDialogue_ = false;
  if (DialogueOpen()) heldByDialogue_ = true;
  if (!Input::GetMouseButtonUp(0)) return;
  const bool held = heldByDialogue_;
  heldByDialogue_ = false;
  if (!held) gm->GameStart();
}

}  // namespace wb
