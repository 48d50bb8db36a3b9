/*
 * Carries a hop from its first step to the damage at its end. The detector queues one MoveArrow
 * per point, and each finished tween reports to thunderDamage, which acts on the last one and
 * decides whether the arrow searches again. The bolt is drawn separately by Flash and hidden by a
 * coroutine.
 */
#include "player/ThunderArrowDamageHandler.h"

#include "core/GameKeys.h"
#include "enemies/AnimatorController.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyDemage.h"
#include "platform/Animation.h"
#include "platform/Effects.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "player/ThunderArrow.h"

namespace wb {

void ThunderArrowDamageHandler::OnEnable() {
  if (GameKeys* keys = GameKeys::instance) transform().SetParent(&keys->transform(), true);
}

void ThunderArrowDamageHandler::MoveArrow(ThunderArrow& arrow, Vector3 point, float stepTime, float delay, int index,
                                          int total, Ref<EnemyController> enemy, float enemySpeed,
                                          float animatorSpeed) {
  // The tween may outlive this component or the enemy, so both are held as Ref and checked when it
  // completes.
  Ref<ThunderArrowDamageHandler> self = this;
  Tweens::Move(&arrow.transform(), point, stepTime)
      .SetEase(Ease::Linear)
      .SetDelay(delay)
      .OnComplete([self, index, total, enemy, enemySpeed, animatorSpeed] {
        if (self) self->thunderDamage(index, total, enemy.get(), enemySpeed, animatorSpeed);
      });
}

void ThunderArrowDamageHandler::thunderDamage(int index, int total, EnemyController* enemy, float enemySpeed,
                                              float animatorSpeed) {
  // With 16 points total is 15: steps 0 to 14 only move the arrow, step 15 strikes.
  if (index != total) return;
  if (enemy) {
    Tweens::Kill(&enemy->transform());
    if (EnemyDemage* part = enemy->GetEnemyDemage()) part->EnemyBeingHitByArrowDirect(kChainDamage);
    // The speeds saved before the hop are written after the damage, so they replace any speed set
    // during the hit.
    enemy->enemyspeed = enemySpeed;
    if (enemy->AC && enemy->AC->animator) enemy->AC->animator->speed = animatorSpeed;
    enemy->HitByThunderArrow = false;
  }
  ThunderArrow* arrow = thunderArrow;
  if (!arrow) return;
  // Counts even if the target vanished during the hop, so the chain still moves on. With a limit
  // of 2, hits 1 and 2 reopen the search and hit 3 ends the chain.
  arrow->IJustHitNumberOfEnemies += 1;
  if (arrow->IJustHitNumberOfEnemies <= arrow->ICanHitNumberOfEnemies) {
    arrow->ThunderEffect(true);
  } else {
    arrow->OnOffThunderParticlesTrail(false);
    arrow->OnOffParticleTrail(false);
  }
}

void ThunderArrowDamageHandler::Flash(const std::vector<Vector3>& points, float seconds) {
  LineRenderer* bolt = Bolt;
  if (!bolt || points.size() < 2) return;
  // A jagged copy of the arc; the effect's own stream keeps the game's draws where they were.
  static Rng jitter(7);
  bolt->SetPositionCount(int(points.size()));
  for (size_t i = 0; i < points.size(); ++i) {
    // The end points stay exact so the bolt meets both ends of the hop; only the points between
    // are shaken.
    const bool end = i == 0 || i + 1 == points.size();
    bolt->SetPosition(int(i), end ? points[i] : points[i] + jitter.insideUnitSphere() * 0.18f);
  }
  bolt->gameObject().SetActive(true);
  // An earlier bolt's pending hide would cut this one short.
  StopCoroutine(BoltCor);
  BoltCor = StartCoroutine(HideBolt(seconds));
}

Routine ThunderArrowDamageHandler::HideBolt(float seconds) {
  co_await WaitForSeconds(seconds);
  if (LineRenderer* bolt = Bolt) bolt->gameObject().SetActive(false);
}

}  // namespace wb
