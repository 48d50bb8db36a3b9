/*
 * Opens and closes the settings dialogue over the menu or play, and flips two stored switches. A
 * press writes the new value through GameKeys, then redraws the picture from what the store
 * returns, so picture and store agree. The widgets belong to UIManager and are looked up on each
 * call; a missing manager or widget is skipped.
 */
#include "interface/SettingManager.h"

#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "interface/UIManager.h"
#include "platform/Ui.h"
#include "services/AdsManager.h"

namespace wb {

namespace {

void Show(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// 1 becomes 0, 0 becomes 1, any other value (on) becomes 0.
int Flipped(int value) { return value == 0 ? 1 : 0; }

}  // namespace

void SettingManager::Start() {
  RefreshSoundImage();
  RefreshVibrationImage();
  if (UIManager* ui = UIManager::instance) {
    Show(ui->CrossPromoCanvasParent, false);
    // Only the height changes; the button keeps the horizontal place it already has.
    if (ui->SettingPrivacyPolicyButton)
      if (RectTransform* rect = ui->SettingPrivacyPolicyButton->GetComponent<RectTransform>())
        rect->SetAnchoredPosition({rect->anchoredPosition().x, kPrivacyButtonHeight});
  }
}

void SettingManager::RefreshSoundImage() {
  UIManager* ui = UIManager::instance;
  if (!ui || !ui->SettingSoundImage || !GameKeys::instance) return;
  // Any non-zero value counts as on, the same rule Flipped follows.
  ui->SettingSoundImage->sprite = GameKeys::instance->GetSoundAllow() != 0 ? ui->SettingSoundOnSprite : ui->SettingSoundOffSprite;
}

void SettingManager::RefreshVibrationImage() {
  UIManager* ui = UIManager::instance;
  if (!ui || !ui->SettingVibrationImage || !GameKeys::instance) return;
  ui->SettingVibrationImage->sprite =
      GameKeys::instance->GetHepticVibrationAllow() != 0 ? ui->SettingVibrationOnSprite : ui->SettingVibrationOffSprite;
}

void SettingManager::SoundBtn() {
  if (GameKeys* keys = GameKeys::instance) keys->SetSoundAllow(Flipped(keys->GetSoundAllow()));
  RefreshSoundImage();
}

void SettingManager::HepticVibrationBtn() {
  if (GameKeys* keys = GameKeys::instance) keys->SetHepticVibrationAllow(Flipped(keys->GetHepticVibrationAllow()));
  RefreshVibrationImage();
}

void SettingManager::OpenSettingDialogue() {
  UIManager* ui = UIManager::instance;
  if (!ui) return;
  Show(ui->SettingDialogue, true);
  Show(ui->MainMenuDialogue, false);
  Show(ui->GamePlayDoorHealthBarParent, false);
  // CloseSettingDialogue does not show this again.
  Show(ui->CrossPromoCanvasParent, false);
}

void SettingManager::CloseSettingDialogue() {
  UIManager* ui = UIManager::instance;
  if (!ui) return;
  Show(ui->SettingDialogue, false);
  // The menu comes back only where it was: settings closed during play leave play on screen.
  GameManager* gm = GameManager::instance;
  // With no GameManager, both the menu and the gate bar are shown. Otherwise closing in the main
  // menu shows both, closing during play shows the bar alone, and closing under an end screen
  // shows neither.
  if (!gm || gm->IsMainMenuState()) Show(ui->MainMenuDialogue, true);
  // The gate bar stays off under the end screens.
  if (!gm || !(gm->IsLevelCompleteState() || gm->IsGameOverState())) Show(ui->GamePlayDoorHealthBarParent, true);
}

void SettingManager::PrivacyPolicyBtn() {
  if (AdsManager* ads = AdsManager::instance) ads->QuilloryPrivacyPolicy();
}

}  // namespace wb
