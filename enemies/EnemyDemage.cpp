/*
 * Turns a strike on one body part into damage, a broken shield or a death. Arrows and trap objects
 * enter through CollisionEffect, while explosions and poison call the decision methods directly. A
 * hit goes to the shield while one is held, otherwise to a head shot or to the body count. The
 * totals are kept on the shared EnemyController, so hits on different parts add up, and its dying
 * flags stop a second kill from being counted.
 */
#include "enemies/EnemyDemage.h"

#include <exception>
#include <optional>
#include <string>

#include "battlefield/CurrencyAnimationHandler.h"
#include "bosses/EnemyThiefController.h"
#include "core/GameCurrencyHandler.h"
#include "core/GameManager.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "enemies/AnimatorController.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyHitFlash.h"
#include "enemies/EnemyManager.h"
#include "interface/SoundManager.h"
#include "interface/UIManager.h"
#include "platform/Effects.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "player/ArrowInfo.h"
#include "player/ArrowSkinManager.h"
#include "progression/BowSkinManager.h"

namespace wb {

namespace {

LevelInfo* CurrentLevel() {
  return LevelManager::instance ? LevelManager::instance->CurrentLevel.get() : nullptr;
}

// Falls back to 1 so a hit still counts when there is no skin manager.
int ArrowDamageNumber() {
  return ArrowSkinManager::instance ? ArrowSkinManager::instance->GetCurrentArrowDamageNumber() : 1;
}

// The selected bow's damage per hit, when it deals any.
std::optional<int> BowDamage() {
  BowSkinManager* bows = BowSkinManager::instance;
  if (!bows || !BowSkinManager::DoesBowDemage(bows->CurrentBowSelected)) return std::nullopt;
  return BowSkinManager::GetBowDamageValue(bows->CurrentBowSelected);
}

// EnemyDeath sets ExpolsionDeath before it starts the death effects and dead only after them, so
// both are tested.
bool Dying(const EnemyController& ec) { return ec.dead || ec.ExpolsionDeath; }

}  // namespace

// ---- what strikes the part ----

void EnemyDemage::CollisionEffect(GameObject* other, const Collision*) {
  if (!other) return;
  if (other->CompareTag("Arrow")) {
    if (ArrowInfo* arrow = other->GetComponent<ArrowInfo>()) {
      // Retagging comes before the damage, so an arrow touching several parts at once is counted
      // by the first one only.
      other->tag = "Un";  // it cannot strike again
      Result(other, arrow);
    }
    return;
  }
  if (!other->CompareTag("TrapKillerObject")) return;
  EnemyController* ec = EC;
  // A ragdoll lying on a trap must not be counted again.
  if (!ec || Dying(*ec)) return;
  if (EnemyManager::AMIEnemyThatCanbeingKilledDInOneGoByExpolionColliderKnownAsTrapKillerObj(ec)) {
    ec->Hits = 10000;
    if (LevelInfo* level = CurrentLevel()) ++level->KillCount;
    ec->EnemyDeath(false);
    BreakShield(ec->Shield);
  } else if (!EnemyManager::IggnoreMyOwnTrapKillerObject(ec, other)) {
    EnemyBeingHitByArrow();
  }
}

// The arrow is adjusted to the skin even on a dying enemy, but flash, damage, blood and sounds
// need a living one. An exception from any step is logged and goes no further, and the steps after
// it are skipped.
void EnemyDemage::Result(GameObject*, ArrowInfo* AI) {
  try {
    EnemyManager* manager = EnemyManager::instance;
    if (manager) manager->ArrowAdjustmentWhenHitEnemySkin(AI, &transform(), true);
    EnemyController* ec = EC;
    if (ec && !Dying(*ec)) {
      EnemyHitFlash::On(ec->gameObject());
      EnemyBeingHitByArrow();
      if (AI) BloodExtract(&AI->transform());
      if (SoundManager::instance && AI) {
        int kind = ArrowSkinManager::instance ? ArrowSkinManager::instance->currentArrowIndex : 0;
        SoundManager::instance->PlayArrowDamageSound(kind, AI->AS);
      }
      if (manager) manager->PlayEnemyHitSound(ec);
    }
    // This runs after the damage, so the enemy may already have died from this same arrow.
    if (ArrowSkinManager::instance && AI) ArrowSkinManager::instance->EffectOfArrowDamage(*AI, true, ec, this);
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
}

// ---- the decisions ----

void EnemyDemage::EnemyBeingHitByArrow() { EnemyBeingHitByArrowDirect(ArrowDamageNumber()); }

void EnemyDemage::EnemyBeingHitByArrowDirect(int damage) {
  EnemyController* ec = EC;
  if (!ec || Dying(*ec)) return;
  // The thief's own reaction comes first, then the hit continues through the normal shield and
  // body decisions. A thief without its controller takes no damage.
  if (ec->MyType.isEnemyThiefThatPlaceBomb()) {
    auto* thief = ec->GetComponent<EnemyThiefController>();
    if (!thief) return;
    thief->EnemyThiefDamageHitByArrow();
  }
  if (!ec->AmIUsingShield) {
    // A head hit on an enemy exempt from head shots counts as a body hit instead.
    if (Head && !EnemyManager::EnemyThatCanNotGetHitOnHead(ec)) {
      HeadShot();
      HeadShotPop();
    } else EnemyHavingNoShieldFateDecisionAfterBeingHitByArrows(damage);
    return;
  }
  // While the shield is held every hit wears it, wherever it struck.
  ec->ShieldHits += damage + BowDamage().value_or(0);
  // Damage beyond the shield's limit is not carried over to the body: with 1 of 2 worn and no
  // upgrade, a hit of 3 breaks the shield and leaves Hits unchanged.
  if (ec->IsEnemySurvivedHitsWithShield()) BreakShield(ec->Shield);
}

void EnemyDemage::EnemyHavingNoShieldFateDecisionAfterBeingHitByArrows(int damage) {
  EnemyController* ec = EC;
  if (!ec) return;
  if (std::optional<int> bow = BowDamage()) ec->Hits += *bow + ArrowDamageNumber();
  else ec->Hits += damage;
  bool boss = ec->AmIBoss();
  if (boss) ec->UpdateBossHealthBar();
  if (ec->IsEnemySurvivedHits()) {
    // The counts change before EnemyDeath because it makes the level check for completion.
    if (LevelInfo* level = CurrentLevel()) {
      ++level->KillCount;
      --level->GateInsideCount;
    }
    ec->EnemyDeath(false);
    BreakShield(ec->Shield);
    return;
  }
  if (!boss || !EnemyManager::IamBossThatHasDifferentHitAnimations(ec)) return;
  // Surviving bosses of these kinds react by share of damage. With a limit of 100, Hits from 10 to
  // 24 play the Injury0 animation, 25 and above play Injury100, and below 10 nothing changes. Both
  // reactions slow the boss to 0.2.
  float h = float(ec->Hits), m = float(ec->MaxHitToTake);
  AnimatorController* ac = ec->AC;
  if (h >= 0.5f * m || h >= 0.25f * m) {
    ec->enemyspeed = 0.2f;
    if (ac && ec->AmIBossWithNoWeapon()) ac->PlayBossAttackWithNoWeaponInjury100();
    if (ac && ec->AmIBossWithWeapon()) ac->PlayBossAttackWithWeaponInjury100();
  } else if (h >= 0.1f * m) {
    ec->enemyspeed = 0.2f;
    if (ac && ec->AmIBossWithNoWeapon()) ac->PlayBossAttackWithNoWeaponInjury0();
    if (ac && ec->AmIBossWithWeapon()) ac->PlayBossAttackWithWeaponInjury0();
  }
}

// Kills whatever the hit count or shield, so callers must first decide that the enemy may die this
// way. The enemy dies even when no level is loaded; only the counting and the coin are skipped.
void EnemyDemage::HeadShot() {
  EnemyController* ec = EC;
  // Explosions and poison reach here too; a dying enemy is never counted twice.
  if (!ec || Dying(*ec)) return;
  if (LevelInfo* level = CurrentLevel()) {
    ++level->HeadShotCount;
    if (!level->ShowTimer) {
      if (GameCurrencyHandler* wallet = GameCurrencyHandler::instance) {
        // The old balance is read before the coin is added so the counter can step from one to the
        // other, for example from 10 to 11.
        int before = wallet->Coins;
        wallet->AddToCoins(1);
        // The coin flies from the head to the counter, which steps up as it lands; without the
        // fly-in the counter shows it at once. The ding is a fixed clip, so the game's random
        // stream is drawn the same whether or not the effects play.
        if (CurrencyAnimationHandler* fly = CurrencyAnimationHandler::instance)
          fly->FlyCoinsToCounter(transform().position(), before, wallet->Coins);
        else wallet->UpdateUI();
        SoundManager* sounds = SoundManager::instance;
        if (sounds && !sounds->CoinHitSounds.empty()) sounds->PlaySound(sounds->CoinHitSounds.front(), ec->AS.get());
      }
      ++level->HeadShotCointCount;
    }
    --level->GateInsideCount;
  }
  ec->EnemyDeath(true);
  BreakShield(ec->Shield);
}

void EnemyDemage::HeadShotPop() {
  Vector3 head = transform().position();
  if (UIManager* ui = UIManager::instance) ui->ShowHeadShotPop(&head);
  if (SoundManager* sounds = SoundManager::instance) sounds->PlayHeadShotSound();
}

// Makes the shield a loose object that falls, waits 1 s, shrinks to nothing over the next second
// and is then switched off. Clearing AmIUsingShield sends the following hits to the body.
void EnemyDemage::BreakShield(Transform* S) {
  if (!S) return;
  Rigidbody* body = S->GetComponent<Rigidbody>();
  // The world position is kept, so the shield drops from where it was held and no longer moves or
  // disappears with the enemy.
  S->SetParent(nullptr, true);
  Shield = false;
  if (EnemyController* ec = EC) ec->AmIUsingShield = false;
  if (body) {
    body->SetUseGravity(true);
    body->SetIsKinematic(false);
  }
  Tweens::Pause(S);
  // The shield is held by a Ref because it may be gone by the time the tween ends, about 2 s
  // later.
  Ref<GameObject> shield = &S->gameObject();
  Tweens::Scale(S, Vector3::zero(), 1).SetEase(Ease::InBack).SetDelay(1).OnComplete([shield] {
    if (shield) shield->SetActive(false);
  });
}

void EnemyDemage::BloodExtract(Transform* t) {
  EnemyController* ec = EC;
  if (!ec || !t || EnemyManager::EnemyThatDonotBleed(ec)) return;
  ParticleSystem* blood = ec->GetMyBloodParticle();
  if (!blood) return;
  GameObject& effect = blood->gameObject();
  // Switching the effect off and on restarts it, which matters when a pooled effect is reused
  // while still playing.
  effect.SetActive(false);
  effect.SetActive(true);
  // Hanging it on t with zero offset makes the blood follow the arrow or the enemy.
  effect.transform().SetParent(t, true);
  effect.transform().SetLocalPosition(Vector3::zero());
  effect.transform().SetLocalEulerAngles(Vector3::zero());
  // The effect belongs to the enemy's pool and will be reused, so it should not stay tied to an
  // arrow.
  if (GameManager::instance) GameManager::instance->LoseParent(&effect.transform(), 1);
}

}  // namespace wb
