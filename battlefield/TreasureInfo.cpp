/*
 * Opens a chest once and pays its coins. An arrow in the trigger, or a direct call for the
 * princess's treasure, leads to GiveTrasuresCoins, where stop blocks a second payment. The amount
 * is worked out from the level reward and the chest factor, stored in the game manager and added
 * to the wallet. Sounds follow, the coin sound one second later through a routine.
 */
#include "battlefield/TreasureInfo.h"

#include <cmath>

#include "battlefield/CurrencyAnimationHandler.h"
#include "core/GameCurrencyHandler.h"
#include "core/GameManager.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "enemies/EnemyManager.h"
#include "interface/OffScreenIndicator.h"
#include "interface/SoundManager.h"
#include "platform/Animation.h"
#include "platform/Physics.h"
#include "platform/Tween.h"
#include "player/ArrowInfo.h"
#include "progression/ChestUpgradeManager.h"

namespace wb {

namespace {
LevelInfo* CurrentLevel() { return LevelManager::instance ? LevelManager::instance->CurrentLevel.get() : nullptr; }

// Takes the sound as a member pointer, so each call gets its own source from the game manager;
// without either manager it stays silent.
void PlayOnFreshSource(void (SoundManager::*play)(AudioSource*)) {
  SoundManager* sounds = SoundManager::instance;
  GameManager* gm = GameManager::instance;
  if (sounds && gm) (sounds->*play)(gm->GiveMeAudioSource());
}
}  // namespace

int TreasureInfo::TreasureCoinsFor(int levelReward, float chestFactor) {
  // The stored factor steps by 0.2 in float: 30 × 0.25 × 1.2 must pay 9, not 10.
  return int(std::ceil(double(levelReward) * 0.25 * double(chestFactor) - 1e-4));
}

void TreasureInfo::Start() {
  // The princess's treasure stays out of the level's TreasureBox, which is for the chest standing
  // in the level.
  if (IamPricessTreasure) return;
  if (LevelInfo* level = CurrentLevel()) level->TreasureBox = this;
}

void TreasureInfo::OnTriggerEnter(Collider& other) {
  if (stop) return;
  if (other.CompareTag("Arrow") || other.CompareTag("EnemyArrow")) GiveTrasuresCoins(&other.gameObject());
}

void TreasureInfo::GiveTrasuresCoins(GameObject* obj) {
  if (stop) return;
  stop = true;
  if (Animator* animator = TreasureAnimator) animator->SetInteger("Play", 1);

  GameManager* gm = GameManager::instance;
  // Without a game manager the reward counts as 9, which at factor 1 pays 3 coins.
  int reward = gm ? gm->LevelCompleteCoinFormula() : 9;
  int coins = TreasureCoinsFor(reward, ChestUpgradeManager::ChestFactor());
  if (gm) gm->TreasureCoins = coins;
  if (GameCurrencyHandler* wallet = GameCurrencyHandler::instance) {
    // The old total is read before the payment so the flying coins can be given both ends of the
    // count.
    int before = wallet->Coins;
    wallet->AddToCoins(coins);
    if (CurrencyAnimationHandler* fly = CurrencyAnimationHandler::instance)
      fly->FlyCoinsToCounter(transform().position(), before, wallet->Coins);
  }

  if (TreasureAnimator) Tweens::Pause(&TreasureAnimator->transform());
  ArrowInfo* arrow = obj ? obj->GetComponent<ArrowInfo>() : nullptr;
  // Skipped when nothing struck the chest, or when what did has no ArrowInfo; the chest still
  // opens and pays.
  if (!IamPricessTreasure && arrow && EnemyManager::instance)
    EnemyManager::instance->ArrowAdjustmentWhenHitEnemySkin(arrow, &transform(), true);
  PlayOnFreshSource(&SoundManager::PlayTrasureBoxOpenSound);
  PlayOnFreshSource(&SoundManager::PlayTrasureBoxHitSoundSound);
  StartCoroutine(DelayCoinsSound(1));
  if (!IamPricessTreasure && OffScreenIndicator::instance) OffScreenIndicator::instance->RemoveTreasureBoxTargets(&gameObject());
}

Routine TreasureInfo::DelayCoinsSound(float time) {
  co_await WaitForSeconds(time);
  // The source is requested after the wait, not held through it.
  PlayOnFreshSource(&SoundManager::PlayTrasureBoxCoinsSound);
}

}  // namespace wb
