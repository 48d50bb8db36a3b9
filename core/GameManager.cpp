/*
 * Carries one play session from the player's tap to the scene reload, with each timed step written
 * as a coroutine. GameOver and LevelComplete wait out their delay and then look at gamestate, so
 * the first to finish decides the level and the other gives up. A win pays the reward and stores
 * it before any end screen opens, and the score screen then works from the totals saved in the
 * members. NextBtn moves the stored counters on and hands over to RetryBtn, which loads the scene
 * named in ReLoadScene. Managers are looked up at each use and checked for null, so a missing one
 * skips its step instead of stopping the flow.
 */
#include "core/GameManager.h"

#include <algorithm>

#include "battlefield/CurrencyAnimationHandler.h"
#include "battlefield/GateAreaDetector.h"
#include "core/GameCurrencyHandler.h"
#include "core/GameKeys.h"
#include "core/Guarded.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "core/UpdateManager.h"
#include "interface/SoundManager.h"
#include "interface/UIManager.h"
#include "enemies/AnimatorController.h"
#include "enemies/EnemyController.h"
#include "platform/Animation.h"
#include "platform/Input.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/Ui.h"
#include "player/PlayerManager.h"
#include "progression/BowUnlockProgressionManager.h"
#include "progression/RewardedVideoRewardsManager.h"
#include "services/AdsManager.h"
#include "services/CustomAnaltyics.h"
#include "services/QuilloryCrossPromoUIHandler.h"
#include "services/RateUsManager.h"

namespace wb {

namespace {
GameKeys* Keys() { return GameKeys::instance; }
GameCurrencyHandler* Wallet() { return GameCurrencyHandler::instance; }
// Falls back to level 1 without a key store, so the reward formula and the analytics calls still
// get a valid number.
int StoredLevel() { return Keys() ? Keys()->GetLevelNumber() : 1; }

void Show(const Ref<GameObject>& element, bool on) {
  if (element) element->SetActive(on);
}
// Stops a button's pop-in and hides it at scale 0 until the next one.
void ScaleToZero(const Ref<GameObject>& element) {
  if (!element) return;
  Tweens::Kill(&element->transform());
  element->transform().SetLocalScale(Vector3::zero());
}
// Grows from whatever scale the element has now, so it shows as a pop only after ScaleToZero has
// run. OutBack overshoots full size briefly before settling at 1.
void PopIn(const Ref<GameObject>& element) {
  if (!element) return;
  Tweens::Scale(&element->transform(), Vector3::one(), 0.5f).SetEase(Ease::OutBack);
}
// Without a UIManager the text keeps its old value; callers don't learn of it.
void Count(float from, float to, const Ref<Text>& text, float seconds, int id, const std::string& prefix = "") {
  if (UIManager* ui = UIManager::instance) ui->UpdateUIAnimation(from, to, text, seconds, id, prefix);
}
void ResetAxes() { Input::ResetInputAxes(); }
}  // namespace

// The switch has no default, so compiler warnings can point out a newly added state. A value
// outside the enum falls through to the empty string.
const char* GameManager::StateName(GameState state) {
  switch (state) {
    case GameState::MainMenu: return "MainMenu";
    case GameState::GamePlay: return "GamePlay";
    case GameState::GameOver: return "GameOver";
    case GameState::LevelComplete: return "LevelComplete";
    case GameState::Setting: return "Setting";
    case GameState::SkinSelection: return "SkinSelection";
  }
  return "";
}

// Time scale outlives a scene load, so it is put back to 1 here in case the previous scene left it
// changed. The per-level totals start again from zero.
void GameManager::Awake() {
  Time::SetTimeScale(1);
  instance = this;
  Show(secondcam, false);
  totalCoinsCollect = 0;
  TreasureCoins = 0;
  CreateSplash();
}

// The reference set in the scene wins, and the global instance is the fallback. Both can be
// missing, so callers must handle null.
LevelManager* GameManager::Levels() const { return LM ? LM.get() : LevelManager::instance.get(); }
UIManager* GameManager::Ui() const { return UI ? UI.get() : UIManager::instance.get(); }

LevelInfo* GameManager::CurrentLevel() const {
  LevelManager* lm = Levels();
  return lm ? lm->CurrentLevel.get() : nullptr;
}

// Reads the level manager's flag for the running level, not the stored IsBonusLevel key. That is
// why the key can be cleared at level end while this still answers true.
bool GameManager::PlayingBonusLevel() const {
  LevelManager* lm = Levels();
  return lm && lm->PlayingBonusLevel;
}

// The two flags let callers hide the parts separately: game over hides both at once, while level
// complete hides the impact point first and the line once the score screen opens.
void GameManager::HideAim(bool impactPoint, bool line) {
  PlayerManager* pm = PlayerManager::instance;
  if (!pm || !pm->currentplayer || !pm->currentplayer->launchArrow) return;
  LaunchArrow& launcher = *pm->currentplayer->launchArrow;
  if (impactPoint) launcher.OnOffImpactPoint(false);
  if (line && launcher.LR) launcher.LR->SetEnabled(false);
}

// Level 1 gives 12 and level 10 gives 39. The sum is done in 64 bits because three times a level
// above roughly 715 million would overflow an int, and the result is capped before it is narrowed.
int GameManager::LevelCompleteCoinFormula() {
  // The stored level is bounded by GameKeys, but a reward must never wrap round to a debt.
  long long coins = 3LL * StoredLevel() + 9;
  return int(std::min<long long>(coins, GameKeys::kMaxBalance));
}

// ---- play ----

void GameManager::GameStart() {
  Time::SetTimeScale(1);
  // Remembered before the level can pay anything, so ClaimCoins can count up from the balance held
  // at the start.
  if (Wallet()) PreCoinData = Wallet()->Coins;
  LevelInfo* level = CurrentLevel();
  Guarded("starting the level", [&] {
    if (level) level->StartLevelInfo();
  });
  UIManager* ui = Ui();
  if (ui) {
    Show(ui->MainMenuDialogue, false);
    Show(ui->GamePlayDialogue, true);
  }
  gamestate = GameState::GamePlay;
  if (PlayerManager* pm = PlayerManager::instance) pm->StartArrowAnimation();
  // The countdown is switched on only now, so time spent in the menu doesn't use it up.
  if (level && level->ShowTimer) {
    level->timerOn = true;
    if (ui && ui->GamePlayTimerText) ui->GamePlayTimerText->gameObject().SetActive(true);
  }
  if (StoredLevel() == 1 && level && level->EC) {
    // The tutorial enemy has waited frozen since the level was placed.
    EnemyController& ec = *level->EC;
    // Prefers the animator the enemy's controller already holds; otherwise it searches the
    // children, inactive ones included.
    Animator* animator = ec.AC && ec.AC->animator ? ec.AC->animator.get() : ec.GetComponentInChildren<Animator>(true);
    if (animator) animator->speed = 1;
  }
  Show(secondcam, true);
  if (CustomAnaltyics* a = CustomAnaltyics::instance) {
    Guarded("analytics", [&] {
      // Bonus levels are reported under their own counter, normal ones under the stored level. The
      // score screen has to report the same number when the level ends.
      if (PlayingBonusLevel()) a->GameStartAnaltyics(Keys() ? Keys()->GetBonusLevel() : 1, true);
      else a->GameStartAnaltyics(StoredLevel(), false);
    });
  }
  ChangeCanvasToOverlay();
  if (QuilloryCrossPromoUIHandler* promo = QuilloryCrossPromoUIHandler::instance) promo->OnOffCrossPromo(false);
}

// ---- game over ----

void GameManager::GameOver(float time) {
  // Stopping the pending run means a second call restarts the delay instead of charging and paying
  // the player twice.
  StopCoroutine(GameOverCor);
  GameOverCor = StartCoroutine(DelayGameOver(time));
}

Routine GameManager::DelayGameOver(float time) {
  co_await WaitForSeconds(time);
  LevelInfo* level = CurrentLevel();
  // A timed level never ends in game over; nor does a level already decided.
  if ((level && level->ShowTimer) || !(IsGamePlayState() || IsMainMenuState())) co_return;
  UIManager* ui = Ui();
  ChangeCanvasScreenSpaceCamera();
  Show(secondcam, false);
  // Shrunk before the dialogue is shown, so the button isn't visible until it pops in three
  // seconds later.
  if (ui) ScaleToZero(ui->GameOverRetryButton);
  if (ui) Show(ui->GamePlayDoorHealthBarParent, false);  // the gate is out of play
  gamestate = GameState::GameOver;
  if (SoundManager* sounds = SoundManager::instance) sounds->PlayGameOverSound();

  if (GameCurrencyHandler* wallet = Wallet()) {
    // A loss takes back the headshot coins and pays half the win reward, rounded down. At level 4
    // the formula gives 21, so 10 coins are added; with 6 headshot coins the net change is +4.
    if (level) wallet->AddToCoins(-level->HeadShotCointCount);
    wallet->AddToCoins(LevelCompleteCoinFormula() / 2);
    wallet->SaveCoins();
    wallet->UpdateUI();
    if (ui) Count(0, float(wallet->CurrentCoins), ui->GameOverCoinText, 1, 3);
  }
  if (ui) Show(ui->GameOverDialogue, true);
  ResetAxes();
  HideAim(true, true);
  if (CustomAnaltyics* a = CustomAnaltyics::instance) Guarded("analytics", [&] { a->GameOverAnaltyics(StoredLevel()); });
  if (ui && ui->GobalCoinsParentCanvas) ui->GobalCoinsParentCanvas->sortingOrder = 1000;
  // Counts losses in a row; the end of DelayLevelComplete sets it back to 0.
  if (Keys()) Keys()->SetGameOverConsecutiveCount(Keys()->GetGameOverConsecutiveCount() + 1);

  co_await WaitForSeconds(3);
  if (ui) PopIn(ui->GameOverRetryButton);
}

// ---- level complete ----

void GameManager::LevelComplete(float time) {
  StopCoroutine(LevelCompleteCor);
  LevelCompleteCor = StartCoroutine(DelayLevelComplete(time));
}

Routine GameManager::DelayLevelComplete(float time) {
  co_await WaitForSeconds(time);
  // Checked after the wait, not when the call is made. If game over was decided during the delay,
  // no reward is paid. Unlike game over, this doesn't accept the main menu state.
  if (!IsGamePlayState()) co_return;
  ChangeCanvasScreenSpaceCamera();
  gamestate = GameState::LevelComplete;
  Show(secondcam, false);
  if (SoundManager* sounds = SoundManager::instance) sounds->PlayLevelCompleteSound();

  // A normal level pays its win once per advance: its coins and the mark land in one frame's
  // batch, and a replay of a level left on the score screen pays only what it collects.
  const bool normal = !PlayingBonusLevel();
  // The mark holds the last level number whose win was paid. Winning level 5 pays 24 and marks 5;
  // winning 5 again after a reload pays 0. Once the counter moves to 6 the mark no longer matches,
  // and that win pays 27. Bonus levels skip this check.
  const bool paidBefore = normal && Keys() && Keys()->GetLevelRewardPaid() == StoredLevel();
  int reward = paidBefore ? 0 : LevelCompleteCoinFormula();
  // Keep this and SaveCoins below free of any co_await between them. A pause there could leave the
  // level marked as paid without its coins stored.
  if (normal && Keys()) Keys()->SetLevelRewardPaid(StoredLevel());
  if (GameCurrencyHandler* wallet = Wallet()) {
    // Taken before the deposit, with the reward added by hand; reading CurrentCoins after
    // AddToCoins could count the reward twice. DoubleCoinsRewardComplete later pays this same
    // total again.
    totalCoinsCollect = wallet->CurrentCoins + reward;
    wallet->AddToCoins(reward);
    // Read before SaveCoins, so the score screen can count from the old stored balance up to the
    // new one.
    precoins = wallet->GetCoins();
    wallet->SaveCoins();
  }
  if (Keys()) Keys()->SetIsBonusLevel(0);
  // Has to come before the score screen, which subtracts one from the bonus counter to get the
  // level just played.
  BonusLevelIteration();

  // Without an AdsManager the value is 1.0, so the direct jump from level 1 to level 2 is the
  // default.
  double firstLevelWay = AdsManager::instance ? AdsManager::instance->GetRemoteNewFirstLevelValue() : 1.0;
  if (firstLevelWay == 1 && StoredLevel() == 1) {
    // The first level goes straight on to the second, without end screens or the loading scene.
    if (CustomAnaltyics* a = CustomAnaltyics::instance) Guarded("analytics", [&] { a->LevelCompleteAnaltyics(1, false); });
    // DelayRetry reads this name when it loads, so setting it here replaces the loading scene for
    // this one jump.
    ReLoadScene = "GamePlay";
    NextBtn();
    co_return;
  }

  UIManager* ui = Ui();
  bool rateUs = false;
  if (ui) Show(ui->TouchControlsCanvasParent, false);
  if (ui) Show(ui->GamePlayDoorHealthBarParent, false);  // the gate is out of play
  // The decision is made here, but the dialogue waits until the tower victory scene, if there is
  // one, has had its six seconds.
  if (RateUsManager* r = RateUsManager::instance) rateUs = r->RateUsAppearanceDecider();
  CurrencyAnimationHandler* coins = CurrencyAnimationHandler::instance;
  if (ui && ui->LevelCompleteCoinParticles && coins && coins->CoinParent) {
    Transform& t = ui->LevelCompleteCoinParticles->transform();
    t.SetParent(coins->CoinParent.get());
    // Read after the change of parent, so the depth kept is relative to the new one; x and y are
    // zeroed to centre the burst on it.
    Vector3 p = t.localPosition();
    t.SetLocalPosition({0, 0, p.z});
  }
  HideAim(true, false);
  if (ui) Show(ui->TutorialAlwaysOn, false);

  LevelInfo* level = CurrentLevel();
  if (level && level->gateAreaDetector && level->gateAreaDetector->PrincessTowerLevel()) {
    level->gateAreaDetector->Victory();
    co_await WaitForSeconds(6);
  }
  if (rateUs) {
    if (RateUsManager* r = RateUsManager::instance) r->OpenRateUsDialogue();
    co_await WaitForSeconds(2);
  }
  // One of the two paths opens the next screen. With a bow manager present the score screen isn't
  // started here, so that screen must call LevelCompleteCredentials when it is done.
  if (BowUnlockProgressionManager* bow = BowUnlockProgressionManager::instance) bow->OpenBowProgression();
  else LevelCompleteCredentials();
  if (Keys()) Keys()->SetGameOverConsecutiveCount(0);
}

void GameManager::LevelCompleteCredentials() { StartCoroutine(DelayLevelCompleteCredentials()); }

Routine GameManager::DelayLevelCompleteCredentials() {
  UIManager* ui = Ui();
  ResetAxes();
  if (ui) ScaleToZero(ui->LevelCompleteNextBtn);
  // Set again because this entry point is public and can be reached some time after
  // DelayLevelComplete set it.
  gamestate = GameState::LevelComplete;
  if (ui) Show(ui->LevelCompleteDialogue, true);
  Show(secondcam, false);

  LevelInfo* level = CurrentLevel();
  GameCurrencyHandler* wallet = Wallet();
  int earned = wallet ? wallet->CurrentCoins : 0;
  int stored = Keys() ? Keys()->GetCoins() : 0;
  if (ui) {
    Count(0, float(level ? level->KillCount : 0), ui->LevelCompleteKillCountText, 1.5f, 21);
    Count(0, float(level ? level->HeadShotCount : 0), ui->LevelCompleteHeadShotCountText, 1.5f, 22);
    Count(0, float(earned), ui->LevelCompleteCoinText, 1.5f, 23);
    Count(float(precoins), float(stored), ui->CoinText, 1.5f, 24);
    Count(float(precoins), float(stored), ui->GameplayCoinText, 1.5f, 25);
    Count(0, float(TreasureCoins), ui->LevelCompleteTrasureCoinText, 1.5f, 26);
    Count(float(totalCoinsCollect), float(totalCoinsCollect * 2), ui->LevelCompleteDoubleCoinText, 1.5f, 27, "+");
  }
  ResetAxes();
  bool bonus = PlayingBonusLevel();
  // The bonus counter has already moved on to the next bonus level; the one just played is the
  // one before it, the number its start was reported with.
  const int played = std::max((Keys() ? Keys()->GetBonusLevel() : 1) - 1, 1);
  if (ui) {
    UIManager::SetText(ui->LevelCompleteLevelClearText,
                       bonus ? "BONUS LEVEL " + std::to_string(played) : "LEVEL " + std::to_string(StoredLevel()));
    UIManager::SetText(ui->LevelCompleteHeadShotCoinCountText,
                       "+" + std::to_string(level ? level->HeadShotCointCount : 0));
  }
  HideAim(false, true);
  if (CustomAnaltyics* a = CustomAnaltyics::instance) {
    Guarded("analytics", [&] {
      if (bonus) a->LevelCompleteAnaltyics(played, true);
      else a->LevelCompleteAnaltyics(StoredLevel(), false);
    });
  }
  if (ui) {
    if (ui->GobalCoinsParentCanvas) ui->GobalCoinsParentCanvas->sortingOrder = 1000;
    UIManager::SetText(ui->LevelCompleteDoubleCoinText, "+" + std::to_string(2 * earned));
  }

  co_await WaitForSeconds(0.5f);
  if (CurrencyAnimationHandler* coins = CurrencyAnimationHandler::instance)
    coins->RunGemAnimation(Vector3::zero(), Vector3::zero(), Vector3(0.1f, 0.1f, 0.1f));
  if (ui) {
    // Headshot and treasure rows belong to normal levels; a bonus level shows its own row in their
    // place.
    Show(ui->LevelCompleteHeadCoinsTextParent, !bonus);
    Show(ui->LevelCompleteTreasureCoinsTextParent, !bonus);
    Show(ui->LevelCompleteBonusLevelCoinsTextParent, bonus);
  }

  co_await WaitForSeconds(3);
  if (ui) PopIn(ui->LevelCompleteNextBtn);
}

// ---- leaving the level ----

void GameManager::NextBtn() {
  // Both the button and the delayed step after a double-coins video end up here. Without this
  // guard the second call would advance the level again and skip one. Nothing here clears the
  // flag, so it lasts as long as this component.
  if (nextdone) return;
  nextdone = true;
  if (Keys()) Keys()->SetIsBonusLevel(0);
  // Finishing a bonus level leaves the normal level number alone, since its own counter moved when
  // the level was won.
  if (!PlayingBonusLevel()) NextLevelIteration();
  RetryBtn(0);
}

void GameManager::NextLevelIteration() {
  GameKeys* gk = Keys();
  LevelManager* lm = Levels();
  if (!gk) return;
  int L = gk->GetLevelNumber();
  int N = lm ? int(lm->Levels.size()) : 0;
  // Reshuffles each time a full pass through the list ends: with 10 levels, after 10, 20 and so
  // on. The N > 0 test also prevents a division by zero.
  if (N > 0 && L % N == 0) Guarded("reshuffling the levels", [&] { lm->LevelsArrayReshuffle(); });
  // The level number keeps growing past the size of the list and stops at kMaxLevel.
  gk->SetLevelNumber(L < GameKeys::kMaxLevel ? L + 1 : L);
  int k = gk->GetLevelNumberIndex() + 1;
  // The index runs from 1 to N, so with 10 levels 10 is followed by 1. An empty list also gives 1.
  gk->SetLevelNumberIndex(k > N ? 1 : k);
  gk->SetLevelNumberWin(gk->GetLevelNumberWin() + 1);
  gk->SetBonusLevelRepeat(0);
}

void GameManager::BonusLevelIteration() {
  GameKeys* gk = Keys();
  LevelManager* lm = Levels();
  // Does nothing for a normal level, so DelayLevelComplete can call it without checking first.
  if (!gk || !PlayingBonusLevel()) return;
  int B = gk->GetBonusLevel();
  int M = lm ? int(lm->BonusLevel.size()) : 0;
  if (M > 0 && B % M == 0) Guarded("reshuffling the bonus levels", [&] { lm->BonusLevelsArrayReshuffle(); });
  gk->SetBonusLevel(B + 1);
  int k = gk->GetBonusLevelNumberIndex() + 1;
  // Wraps the same way as the normal index: with M at 5, 5 is followed by 1.
  gk->SetBonusLevelNumberIndex(k > M ? 1 : k);
  gk->SetBonusLevelRepeat(1);
}

void GameManager::RetryBtn(float time) {
  // A new request replaces a waiting one, so the scene is loaded once, after the latest delay.
  StopCoroutine(RetryBtnCor);
  RetryBtnCor = StartCoroutine(DelayRetry(time));
}

Routine GameManager::DelayRetry(float time) {
  co_await WaitForSeconds(time);
  SceneManager::LoadScene(ReLoadScene);
}

void GameManager::ClaimCoins() {
  UIManager* ui = Ui();
  // Changes only the displayed number; the coins are already in the wallet.
  if (ui && Wallet()) Count(float(PreCoinData), float(Wallet()->Coins), ui->CoinText, 1, 4);
}

// ---- rewarded videos ----

void GameManager::ShowRewardedVideoGetDoubleCoin() {
  Guarded("double-coins video", [this] {
    AdsManager* ads = AdsManager::instance;
    RewardedVideoRewardsManager* rewards = RewardedVideoRewardsManager::instance;
    if (ads && rewards && ads->IsRewardedAvailable()) {
      // The reward type is set before the video starts, so it is in place by the time the video
      // finishes.
      rewards->SetRewardTypeToDoubleCoin();
      ads->ShowRewardedVideoWithPlacement(DoubleCoinPlacement);
    } else {
      NotAvailableRewardedVideo();
    }
  });
}

void GameManager::DoubleCoinsRewardComplete() {
  UIManager* ui = Ui();
  if (ui) Show(ui->LevelCompleteDoubleCoinButton, false);
  // Pays the level's total a second time. With 12 coins collected at level 5 and a reward of 24,
  // the total is 36: another 36 is added and the text counts from 36 to 72.
  int T = totalCoinsCollect;
  int S = Keys() ? Keys()->GetCoins() : 0;
  if (GameCurrencyHandler* wallet = Wallet()) {
    wallet->AddToCoins(T);
    wallet->SaveCoins();
  }
  // Read again after SaveCoins, so the balance texts end on the amount really stored.
  int now = Keys() ? Keys()->GetCoins() : 0;
  if (ui) {
    Count(float(T), float(2 * T), ui->LevelCompleteCoinText, 1, 3);
    Count(float(S), float(now), ui->CoinText, 1, 4);
    Count(float(S), float(now), ui->GameplayCoinText, 1, 5);
  }
  if (CurrencyAnimationHandler* coins = CurrencyAnimationHandler::instance)
    coins->RunGemAnimation(Vector3::zero(), Vector3::zero(), Vector3(0.1f, 0.1f, 0.1f));
  StopCoroutine(DoubleCoinscor);
  DoubleCoinscor = StartCoroutine(DelayDoubleCoinsNext());
}

Routine GameManager::DelayDoubleCoinsNext() {
  // Leaves time for the one-second counts to finish before the scene is reloaded.
  co_await WaitForSeconds(2);
  NextBtn();
}

void GameManager::ShowRewwardedVideotoSkipLevel() {
  Guarded("skip-level video", [this] {
    AdsManager* ads = AdsManager::instance;
    RewardedVideoRewardsManager* rewards = RewardedVideoRewardsManager::instance;
    if (ads && rewards && ads->IsRewardedAvailable()) {
      rewards->SetRewardTypeToSkipLevel();
      ads->ShowRewardedVideoWithPlacement(SkipLevelPlacement);
    } else {
      NotAvailableRewardedVideo();
    }
  });
}

void GameManager::SkipLevelRewardComplete() {
  if (UIManager* ui = Ui()) Show(ui->GameOverSkipLevelBtn, false);
  // Takes the same path as a win's next button, so the level number advances, but no level reward
  // is paid.
  NextBtn();
}

void GameManager::ShowAndroidToastMessage(const std::string& message) {
  Guarded("notice", [&] { Notice::Get().Show(message); });
}

// ---- canvases ----

void GameManager::ChangeCanvasToOverlay() {
  if (MyCanvas) MyCanvas->renderMode = RenderMode::ScreenSpaceOverlay;
}

void GameManager::ChangeCanvasScreenSpaceCamera() {
  // Without a canvas there is nothing to switch. The camera is assigned along with the mode
  // because camera mode renders through it.
  if (!MyCanvas) return;
  MyCanvas->renderMode = RenderMode::ScreenSpaceCamera;
  MyCanvas->worldCamera = cam;
}

void GameManager::ChangeMainCanvasOrder(int value) {
  if (mainCanvas) mainCanvas->sortingOrder = value;
}

void GameManager::ExitApplication() { Application::Quit(); }

void GameManager::ShowCoinParticle() {
  UIManager* ui = Ui();
  if (!ui || !ui->LevelCompleteCoinParticles) return;
  // Switching off first matters: activating an object that is already active changes nothing, so
  // the burst wouldn't play again.
  ui->LevelCompleteCoinParticles->SetActive(false);
  ui->LevelCompleteCoinParticles->SetActive(true);
}

}  // namespace wb
