/*
 * Runs the bonus level offer from the menu dialogue to the scene change. DecideBonusLevelStatus
 * checks the stored progress and ShowBonusLevel starts a routine that opens the dialogue. The play
 * button leads to PlayBonusLevel directly or asks for a rewarded video, while declining stores a
 * repeat flag that blocks the next offers. The two outcomes are passed on through GameKeys, so
 * they outlive this component.
 */
#include "core/BonusLevelManager.h"

#include <algorithm>

#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/Guarded.h"
#include "interface/UIManager.h"
#include "platform/Tween.h"
#include "platform/Ui.h"
#include "progression/RewardedVideoRewardsManager.h"
#include "services/AdsManager.h"

namespace wb {

// Levels 6, 11 and 16 give 5, 10 and 15, so they pass. The floor of 1 keeps level 1 out: its 0
// would otherwise count as a multiple of 5.
bool BonusLevelManager::BonusTime(int level) { return std::max(level - 1, 1) % 5 == 0; }

bool BonusLevelManager::FreeBonusLevelDecider() { return GameKeys::instance && GameKeys::instance->GetLevelNumber() == 6; }

void BonusLevelManager::DecideBonusLevelStatus() {
  GameKeys* keys = GameKeys::instance;
  // A non-zero repeat flag means the offer was declined, so nothing shows until it is stored as 0
  // again.
  if (!keys || keys->GetBonusLevelRepeat() != 0) return;
  if (LevelManager::instance && LevelManager::instance->BonusLevel.empty()) return;  // nothing to offer
  if (std::max(keys->GetLevelNumber() - 1, 1) % 5 == 0) ShowBonusLevel();
}

void BonusLevelManager::ShowBonusLevel() {
  UIManager* ui = UIManager::instance;
  if (!ui) return;
  if (FreeBonusLevelDecider()) {
    if (ui->BonusLevelPlayBonusLevelAdIconImage) ui->BonusLevelPlayBonusLevelAdIconImage->gameObject().SetActive(false);
    if (ui->BonusLevelPlayBonusLevelText)
      if (RectTransform* rect = ui->BonusLevelPlayBonusLevelText->GetComponent<RectTransform>())
        rect->SetAnchoredPosition({0, 12});
    if (ui->BonusLevelNoThanksParent) ui->BonusLevelNoThanksParent->SetActive(false);
  }
  // Stops the earlier run, so two calls close together do not both animate the decline button.
  StopCoroutine(ShowBonusLevelCor);
  ShowBonusLevelCor = StartCoroutine(ShowBonusLevelRoutine());
}

Routine BonusLevelManager::ShowBonusLevelRoutine() {
  co_await WaitForSeconds(0);
  UIManager* ui = UIManager::instance;
  if (!ui) co_return;
  if (ui->BonusLevelNoThanksBtn) ui->BonusLevelNoThanksBtn->SetActive(false);
  if (ui->BonusLevelDialogue) ui->BonusLevelDialogue->SetActive(true);
  co_await WaitForSeconds(1.5f);
  // The instance is fetched again because the UI may have gone during the wait.
  ui = UIManager::instance;
  if (!ui || !ui->BonusLevelNoThanksBtn) co_return;
  ui->BonusLevelNoThanksBtn->SetActive(true);
  Transform& decline = ui->BonusLevelNoThanksBtn->transform();
  Tweens::Kill(&decline);
  decline.SetLocalScale(Vector3::zero());
  Tweens::Scale(&decline, Vector3::one(), 0.5f).SetEase(Ease::OutBack);
}

void BonusLevelManager::PlayBonusLevelBtn() {
  if (FreeBonusLevelDecider()) {
    PlayBonusLevel();
    return;
  }
  Guarded("bonus level video", [] {
    AdsManager* ads = AdsManager::instance;
    RewardedVideoRewardsManager* rewards = RewardedVideoRewardsManager::instance;
    if (ads && rewards && ads->IsRewardedAvailable()) {
      // The reward type is set before the video starts, so it is in place when the reward is due.
      rewards->SetRewardTypeToUnlockBonusLevel();
      ads->ShowRewardedVideoWithPlacement(BonusLevelPlacement);
    } else if (GameManager* gm = GameManager::instance) {
      gm->NotAvailableRewardedVideo();
    }
  });
}

void BonusLevelManager::CloseBonusLevel() {
  if (UIManager* ui = UIManager::instance; ui && ui->BonusLevelDialogue) ui->BonusLevelDialogue->SetActive(false);
  if (GameKeys::instance) GameKeys::instance->SetBonusLevelRepeat(1);
}

void BonusLevelManager::PlayBonusLevel() {
  // Stored before the scene change, since the next load learns from this flag which kind of level
  // to play.
  if (GameKeys::instance) GameKeys::instance->SetIsBonusLevel(1);
  if (GameManager* gm = GameManager::instance) gm->ChangeScenetoPlayerBonusLevel();
}

}  // namespace wb
