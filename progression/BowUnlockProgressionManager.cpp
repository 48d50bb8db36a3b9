/*
 * Moves the lowest locked bow forward and drives the one dialogue that shows it either still
 * locked or just unlocked. A won level and a progress video each store the raised progress and
 * pass it to ShowProgress, which picks the view. The view leaves unlockbow behind, and the video
 * button reads it to decide which reward to arm; that reward comes back as DoubleTheBowProgress or
 * UnlockBowSkin. The stored state of a bow runs from 0, locked, through 1, unlocked, to 2, taken.
 * CloseDialogue brings back the level-complete panel and continues to the score screen.
 */
#include "progression/BowUnlockProgressionManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/Guarded.h"
#include "interface/UIManager.h"
#include "platform/Tween.h"
#include "platform/Ui.h"
#include "progression/BowSkinManager.h"
#include "progression/RewardedVideoRewardsManager.h"
#include "services/AdsManager.h"

namespace wb {

namespace {
GameKeys* Keys() { return GameKeys::instance; }
void Show(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
// Bow numbers start at 1 and the lists at 0, so bow 2 reads entry 1. A bow outside the list gives
// an empty sprite.
Sprite At(const std::vector<Sprite>& sprites, int bow) {
  return bow >= 1 && size_t(bow) <= sprites.size() ? sprites[size_t(bow - 1)] : Sprite{};
}
// Without a skin manager the count is 0, so the search below finds no bow and a won level goes
// straight on to the score screen.
int BowCount() {
  BowSkinManager* skins = BowSkinManager::instance;
  return skins ? int(skins->BowsSkin.size()) : 0;
}
}  // namespace

int BowUnlockProgressionManager::SendTheLockBowIndex() {
  GameKeys* keys = Keys();
  if (!keys) return -1;
  // Bow 1 is skipped because it is owned from the start. States 1 and 2 both count as unlocked
  // here, so a bow that was unlocked but not yet taken no longer gathers progress.
  for (int b = 2; b <= BowCount(); ++b)
    if (keys->GetUnlockBowSkin(b) == 0) return b;
  return -1;
}

void BowUnlockProgressionManager::OpenBowProgression() {
  if (progressed) return;
  progressed = true;
  StopCoroutine(CloseCor);
  unlockbow = false;
  const int b = SendTheLockBowIndex();
  GameKeys* keys = Keys();
  // With no bow left to work on, the dialogue is skipped and the score screen follows directly.
  if (b == -1 || !keys) {
    if (GameManager* gm = GameManager::instance) gm->LevelCompleteCredentials();
    return;
  }
  // The sum is stored unclamped; the views clamp it for display.
  const float p = keys->GetBowProgression(b) + kPerWin;
  keys->SetBowProgression(b, p);
  ShowProgress(b, p);
}

void BowUnlockProgressionManager::ShowProgress(int bow, float progress) {
  // Reaching exactly 100 unlocks: 90 from earlier wins plus 10 gives 100 and the unlocked view,
  // while 80 plus 10 stays locked at 90.
  if (progress < 100) LockedView(bow, progress);
  else UnlockedView(bow);
}

void BowUnlockProgressionManager::LockedView(int bow, float p) {
  UIManager* ui = UIManager::instance;
  if (!ui) return;
  Show(ui->BowProgressionDialogue, true);
  if (ui->BowProgressionBowNameText) ui->BowProgressionBowNameText->gameObject().SetActive(false);
  UIManager::SetText(ui->BowProgressionBowProgressionText, "BOW PROGRESSION");
  if (Image* image = ui->BowProgressionBowImage) {
    image->sprite = At(ui->BowProgressLockedBowSprites, bow);
    image->SetNativeSize();
  }
  if (Image* fill = ui->BowProgressFillBar) {
    // A fill still running from the previous view would compete with the new one. The bar then
    // runs to a fraction of 1, so a progress of 30 ends at 0.3 after one second.
    Tweens::Kill(fill);
    Tweens::FillAmount(fill, std::clamp(p / 100, 0.0f, 1.0f), 1).SetEase(Ease::Linear);
  }
  UIManager::SetText(ui->BowProgressionBowPercentageText, "%" + std::to_string(int(std::clamp(p, 0.0f, 100.0f))));
  UIManager::SetText(ui->BowProgressionRewardedVideoButtonDiscription, "+20%");
  Show(ui->LevelCompleteInsideParent, false);
  ShowStats(bow);
  // Sends the next press of the video button to the progress reward instead of the unlock reward.
  unlockbow = false;
  LiftLevelNumber();
}

void BowUnlockProgressionManager::UnlockedView(int bow) {
  UIManager* ui = UIManager::instance;
  if (!ui) return;
  if (ui->BowProgressionBowNameText) ui->BowProgressionBowNameText->gameObject().SetActive(true);
  Show(ui->BowProgressionDialogue, true);
  const auto& names = ui->BowProgressionBowName;
  UIManager::SetText(ui->BowProgressionBowNameText, bow >= 1 && size_t(bow) <= names.size() ? names[size_t(bow - 1)] : "");
  UIManager::SetText(ui->BowProgressionBowProgressionText, "BOW UNLOCKED");
  if (Image* image = ui->BowProgressionBowImage) {
    image->sprite = At(ui->BowProgressUnlockedBowSprites, bow);
    image->SetNativeSize();
  }
  UIManager::SetText(ui->BowProgressionRewardedVideoButtonDiscription, "Get");
  UIManager::SetText(ui->BowProgressionBowPercentageText, "%100");
  if (Image* fill = ui->BowProgressFillBar) {
    // After a progress video the locked view's fill may still be running, and it would overwrite
    // the full bar set next.
    Tweens::Kill(fill);
    fill->SetFillAmount(1);
  }
  // From here SendTheLockBowIndex passes over this bow, so the next won level works on the
  // following one even if this bow is not taken now.
  if (Keys()) Keys()->SetUnlockBowSkin(bow, 1);
  ShowStats(bow);
  Show(ui->LevelCompleteInsideParent, false);
  // RewardedvideoBowBtn reads the flag and UnlockBowSkin reads the bow number, so both must be set
  // before the player can press the button.
  unlockbow = true;
  currentunlockbowindex = bow;
  LiftLevelNumber();
  if (BowSkinManager* skins = BowSkinManager::instance) skins->UpdateButtonUI();  // the menu's badge
}

void BowUnlockProgressionManager::ShowStats(int bow) {
  UIManager* ui = UIManager::instance;
  if (!ui) return;
  Show(ui->BowProgressionUnlockStatsParent, true);
  // Bow 6 shows +1 damage and +2 arrows; bow 2 shows +0 and +1.
  UIManager::SetText(ui->BowProgressionUnlockStatsDamageText, "+" + std::to_string(BowSkinManager::ExtraDamage(bow)));
  UIManager::SetText(ui->BowProgressionUnlockStatsRangeText, "+" + std::to_string(BowSkinManager::ExtraArrows(bow)));
}

void BowUnlockProgressionManager::LiftLevelNumber() {
  UIManager* ui = UIManager::instance;
  if (!ui || !ui->GamePlayLevelNumberText) return;
  // Sets a fixed height and keeps x, so calling it again from the second view does not move the
  // text further.
  if (RectTransform* r = ui->GamePlayLevelNumberText->GetComponent<RectTransform>())
    r->SetAnchoredPosition({r->anchoredPosition().x, -200});
}

void BowUnlockProgressionManager::RewardedvideoBowBtn() {
  Guarded("bow progression video", [this] {
    AdsManager* ads = AdsManager::instance;
    RewardedVideoRewardsManager* rewards = RewardedVideoRewardsManager::instance;
    if (!ads || !rewards || !ads->IsRewardedAvailable()) {
      if (GameManager* gm = GameManager::instance) gm->NotAvailableRewardedVideo();
      return;
    }
    // The reward type is set before the video starts, because the grant later goes by whatever
    // type is stored at that moment.
    if (unlockbow) {
      rewards->SetRewardTypeToBowSkinUnlockUpgrade();
      ads->ShowRewardedVideoWithPlacement("Unlock_Skin");
    } else {
      rewards->SetRewardTypeToBowProgressionIncreaseUpgrade();
      ads->ShowRewardedVideoWithPlacement("Skin_Progression");
    }
  });
}

void BowUnlockProgressionManager::DoubleTheBowProgress() {
  const int b = SendTheLockBowIndex();
  GameKeys* keys = Keys();
  if (b == -1 || !keys) return;
  // Adds a fixed 20 rather than doubling: 70 becomes 90 and the dialogue closes itself, 80 becomes
  // 100 and it stays open for the unlock video.
  const float p = keys->GetBowProgression(b) + kPerVideo;
  keys->SetBowProgression(b, p);
  ShowProgress(b, p);
  if (p < 100) {
    // Hidden so that no second progress video can be started while the delayed close is pending.
    if (UIManager* ui = UIManager::instance) Show(ui->BowProgressionRewardedVideoButton, false);
    StopCoroutine(CloseCor);
    CloseCor = StartCoroutine(DelayClose());
  }
}

Routine BowUnlockProgressionManager::DelayClose() {
  // Two seconds leave room for the one-second fill of the bar to finish before the dialogue goes.
  co_await WaitForSeconds(2);
  CloseDialogue();
}

void BowUnlockProgressionManager::UnlockBowSkin() {
  GameKeys* keys = Keys();
  if (!keys || currentunlockbowindex < 1) return;  // no bow was unlocked in this dialogue
  keys->SetCurrentBowSkinSelected(currentunlockbowindex);
  if (BowSkinManager* skins = BowSkinManager::instance) {
    skins->CurrentBowSelected = currentunlockbowindex;
    // ChangeBow counts from 0, so bow 3 is passed as 2.
    skins->ChangeBow(currentunlockbowindex - 1);
  }
  // State 2 marks the bow as taken. It is stored before UpdateButtonUI so that the refresh comes
  // after the change.
  keys->SetUnlockBowSkin(currentunlockbowindex, 2);
  if (BowSkinManager* skins = BowSkinManager::instance) skins->UpdateButtonUI();
  CloseDialogue();
}

void BowUnlockProgressionManager::CloseDialogue() {
  StopCoroutine(CloseCor);
  UIManager* ui = UIManager::instance;
  // The dialogue leads on to the score screen once, however it is closed.
  const bool open = ui && ui->BowProgressionDialogue && ui->BowProgressionDialogue->activeSelf();
  if (ui) {
    Show(ui->BowProgressionDialogue, false);
    Show(ui->LevelCompleteInsideParent, true);
  }
  // The open state was read before the dialogue was hidden; read here it would be false and the
  // score screen would not follow. A second close finds the dialogue hidden and stops at this
  // point.
  if (!open) return;
  if (GameManager* gm = GameManager::instance) gm->LevelCompleteCredentials();
}

}  // namespace wb
