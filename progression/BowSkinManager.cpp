/*
 * Keeps the selected bow, its visible model and the skin screen in step with what GameKeys stores.
 * Bow numbers are 1-based in the keys and on the buttons, while the model lists are 0-based, so
 * callers of ChangeBow subtract one. BuyAndSelectBow stores a choice and then redraws through
 * UpdateButtonUI, which rebuilds each button from the stored states. Opening and closing the
 * screen also switches the game state, and a separate video button leads to a coin reward.
 */
#include "progression/BowSkinManager.h"

#include <algorithm>
#include <string>

#include "core/GameCurrencyHandler.h"
#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/Guarded.h"
#include "interface/UIManager.h"
#include "platform/Ui.h"
#include "player/BlendShapeController.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"
#include "progression/BowSkinBtnInfo.h"
#include "progression/RewardedVideoRewardsManager.h"
#include "progression/UpgradesManager.h"
#include "services/AdsManager.h"

namespace wb {

namespace {
GameKeys* Keys() { return GameKeys::instance; }
void Show(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void BowSkinManager::Awake() {
  instance = this;
  // Without GameKeys the first bow is the fallback.
  CurrentBowSelected = Keys() ? Keys()->GetCurrentBowSkinSelected() : 1;
}

void BowSkinManager::Start() {
  UpdateButtonUI();
  if (!BowsSkin.empty()) ChangeBow(CurrentBowSelected - 1);  // a scene without bow models has nothing to show
}

std::vector<BowSkinBtnInfo*> BowSkinManager::Buttons() const {
  std::vector<BowSkinBtnInfo*> out;
  if (UIManager* ui = UIManager::instance)
    for (const Ref<Button>& b : ui->BowSkinSelectionSkinButtons)
      out.push_back(b ? b->GetComponent<BowSkinBtnInfo>() : nullptr);
  return out;
}

// Hides each bow and preview model before showing entry k, so one bow replaces another whichever
// was visible. k is 0-based; at() throws for an index outside the list, and a negative k becomes a
// huge size_t and throws as well.
void BowSkinManager::ChangeBow(int k) {
  Guarded("changing the bow", [&] {
    for (const Ref<GameObject>& bow : BowsSkin)
      if (bow) bow->SetActive(false);
    for (const Ref<GameObject>& model : BowSkinsInSkinSelectionUIDialogue)
      if (model) model->SetActive(false);
    GameObject* bow = BowsSkin.at(size_t(k));
    // The player's BSC has to follow the bow, or it would keep pointing at the controller of the
    // one just hidden.
    if (PlayerManager* pm = PlayerManager::instance; pm && pm->currentplayer && bow)
      pm->currentplayer->BSC = bow->GetComponent<BlendShapeController>();
    if (bow) bow->SetActive(true);
    if (GameObject* model = BowSkinsInSkinSelectionUIDialogue.at(size_t(k))) model->SetActive(true);
  });
}

// Makes bow b both selected and owned: b = 3 shows BowsSkin[2] and stores state 2 for bow 3.
// Nothing is charged here.
void BowSkinManager::BuyAndSelectBow(int b) {
  // Only a bow of the screen: a stray reward must not store a selection no bow answers to.
  if (!Keys() || b < 1 || b > int(Buttons().size())) return;
  Keys()->SetCurrentBowSkinSelected(b);
  CurrentBowSelected = b;
  ChangeBow(b - 1);
  // Stored before the redraw, which reads the state back from GameKeys to draw the button as
  // owned.
  Keys()->SetUnlockBowSkin(b, 2);
  UpdateButtonUI();
  if (UpgradesManager* um = UpgradesManager::instance) um->UpdateUpgradeBtns(false);
}

// Redraws the screen from the stored states: 0 is locked, 1 needs a video, anything else counts as
// owned. It also sets the ButtonStatus that BuyMe acts on, so it has to run after a state changes.
void BowSkinManager::UpdateButtonUI() {
  UIManager* ui = UIManager::instance;
  GameKeys* keys = Keys();
  if (!ui || !keys) return;
  // A sprite list shorter than the button row gives an empty sprite instead of reading past its
  // end.
  auto sprite = [](const std::vector<Sprite>& sprites, size_t i) { return i < sprites.size() ? sprites[i] : Sprite{}; };
  std::vector<BowSkinBtnInfo*> buttons = Buttons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    BowSkinBtnInfo* b = buttons[i];
    if (!b) continue;
    const int n = int(i) + 1;
    b->gameObject().name = std::to_string(n);
    b->Index = n;
    const int state = keys->GetUnlockBowSkin(n);
    // Each button first gets the unselected picture; the selected one is repainted after the loop,
    // which also clears the previous selection.
    if (b->ButtonImage) {
      b->ButtonImage->sprite = ui->BowSkinSelectionUnSelectedButtonSprite;
      b->ButtonImage->SetNativeSize();
    }
    if (state != 0) {
      if (b->BowImage) {
        b->BowImage->sprite = sprite(ui->BowSkinSelectionBowAvailableSprites, i);
        b->BowImage->SetNativeSize();
      }
      UIManager::SetText(b->DamageText, std::to_string(ExtraDamage(n)));
      UIManager::SetText(b->RangeText, std::to_string(ExtraArrows(n)));
      if (b->DamageText) b->DamageText->gameObject().SetActive(true);
      if (b->RangeText) b->RangeText->gameObject().SetActive(true);
      if (state == 1) {
        Show(b->RewardedVideoIcon, true);
        b->ButtonStatus = 1;
      } else {
        b->ButtonStatus = 2;
        Show(b->RewardedVideoIcon, false);
      }
    } else {
      // A locked bow hides its figures behind question marks.
      UIManager::SetText(b->DamageText, "?");
      UIManager::SetText(b->RangeText, "?");
      if (b->BowImage) {
        b->BowImage->sprite = sprite(ui->BowSkinSelectionBowUnAvailableSprites, i);
        b->BowImage->SetNativeSize();
      }
      b->ButtonStatus = 0;
      Show(b->RewardedVideoIcon, false);
    }
    // A locked bow cannot be pressed, and looks it.
    if (b->MyButton) b->MyButton->interactable = b->ButtonStatus != 0;
  }
  // The clamp keeps a stored 0 from becoming -1 and then a huge size_t; it marks the first button
  // instead. A selection beyond the row marks none.
  const size_t selected = size_t(std::max(keys->GetCurrentBowSkinSelected() - 1, 0));
  if (selected < buttons.size() && buttons[selected] && buttons[selected]->ButtonImage) {
    buttons[selected]->ButtonImage->sprite = ui->BowSkinSelectionSelectedButtonSprite;
    buttons[selected]->ButtonImage->SetNativeSize();
  }
  // The menu indicator shows while at least one bow from number 2 on can be had for a video; bow 1
  // is not looked at.
  bool waiting = false;
  for (int n = 2; n <= int(buttons.size()); ++n) waiting = waiting || keys->GetUnlockBowSkin(n) == 1;
  Show(ui->MainMenuSkinSelectionIndicator, waiting);
}

void BowSkinManager::OpenBowSkinSelectionDialogue() {
  // While it is open a tap on the screen must not start play.
  if (GameManager* gm = GameManager::instance; gm && gm->IsMainMenuState()) gm->SetSkinSelectionState();
  if (UIManager* ui = UIManager::instance) {
    Show(ui->BowSkinSelectionDialogue, true);
    Show(ui->MainMenuDialogue, false);
    Show(ui->GamePlayDoorHealthBarParent, false);
  }
  // States may have changed since the last redraw, so the buttons are refreshed on opening.
  UpdateButtonUI();
}

void BowSkinManager::Close() {
  // Returns to the menu only from the skin selection state, so closing does not disturb another
  // game state.
  if (GameManager* gm = GameManager::instance; gm && gm->gamestate == GameManager::GameState::SkinSelection) gm->SetMainMenuState();
  if (UIManager* ui = UIManager::instance) {
    Show(ui->BowSkinSelectionDialogue, false);
    Show(ui->MainMenuDialogue, true);
    Show(ui->GamePlayDoorHealthBarParent, true);
  }
}

void BowSkinManager::RewardedVideoCoinBtn() {
  Guarded("shop coins video", [] {
    AdsManager* ads = AdsManager::instance;
    RewardedVideoRewardsManager* rewards = RewardedVideoRewardsManager::instance;
    if (ads && rewards && ads->IsRewardedAvailable()) {
      // The reward type is set before the ad is shown, so the finished video pays coins and not a
      // reward chosen earlier.
      rewards->SetRewardTypeToBowSkinSelectionCoinsRewardUpgrade();
      ads->ShowRewardedVideoWithPlacement(ShopMoneyPlacement);
    } else if (GameManager* gm = GameManager::instance) {
      gm->ShowAndroidToastMessage("video not available");
    }
  });
}

// Pays out the coin video. The balance is read before and after the payment, so both counters run
// from the old amount to the new one.
void BowSkinManager::RewardOfExtraCoins() {
  GameCurrencyHandler* wallet = GameCurrencyHandler::instance;
  if (!wallet) return;
  const int before = wallet->GetCoins();
  wallet->AddToCoins(kShopMoneyReward);
  wallet->SaveCoins();
  const int after = wallet->GetCoins();
  if (UIManager* ui = UIManager::instance) {
    ui->UpdateUIAnimation(float(before), float(after), ui->CoinText, 1, 4);
    ui->UpdateUIAnimation(float(before), float(after), ui->GameplayCoinText, 1, 5);
  }
  wallet->CurrentCoins = 0;
  wallet->Coins = wallet->GetCoins();
  // Runs once the new balance is in place, so the upgrade buttons are updated against it.
  if (UpgradesManager* um = UpgradesManager::instance) um->UpdateUpgradeBtns(false);
}

}  // namespace wb
