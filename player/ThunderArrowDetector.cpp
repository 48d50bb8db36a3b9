/*
 * Picks the next target of a thunder chain and launches the hop to it. OnTriggerEnter filters what
 * enters the volume, and Move slows the target, builds the arc with Path and queues the steps on
 * the damage handler, passing along the speeds to restore. The stop flag admits one target per
 * search until clearEverything lowers it.
 */
#include "player/ThunderArrowDetector.h"

#include <algorithm>

#include "enemies/AnimatorController.h"
#include "enemies/EnemyController.h"
#include "platform/Animation.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Tween.h"
#include "player/ArrowSkinManager.h"
#include "player/ThunderArrow.h"
#include "player/ThunderArrowDamageHandler.h"

namespace wb {

namespace {
constexpr float kHopSpeed = 0.01f;       // enemyspeed while the ball is on its way
constexpr float kHopAnimation = 0.5f;    // animator speed meanwhile
constexpr float kTrailScale = 0.5f;      // the arrow's particle trail during a hop
}  // namespace

void ThunderArrowDetector::OnTriggerEnter(Collider& other) {
  if (stop || !other.CompareTag("Enemy")) return;
  ThunderArrow* arrow = thunderArrow;
  if (!arrow) return;
  EnemyController* enemy = other.GetComponent<EnemyController>();
  if (!enemy || enemy == arrow->MyEnemyHit.get() || enemy->HitByThunderArrow) return;
  // One shot's chain strikes each enemy once.
  const auto& struck = arrow->struckByChain;
  // HitByThunderArrow is cleared when the hop lands, so it cannot keep a later search of this shot
  // from taking the same enemy again; this list does.
  if (std::find(struck.begin(), struck.end(), Ref<EnemyController>(enemy)) != struck.end()) return;
  EC = enemy;
  stop = true;
  // Leaves the struck enemy, whose movement would otherwise carry the arrow along during the hop.
  if (ArrowSkinManager* skins = ArrowSkinManager::instance) arrow->transform().SetParent(&skins->transform(), true);
  Move(*enemy);
}

void ThunderArrowDetector::Path(Vector3 P, Vector3 E) {
  listPositions.clear();
  listPositions.push_back(P);
  const Vector3 D = transform().position();
  // M is the control point of a quadratic curve, not a point on it. Its weight peaks at one half,
  // so the arc rises at most about 0.675 m above the straight line, half of kArcHeight.
  const Vector3 M = P + (E - P) * 0.5f + Vector3{0, kArcHeight, 0};
  const int last = kHopPoints - 1;
  // The start is already stored, so i runs from 1 to 15; at 15 t is 1 and the point is exactly E.
  for (int i = 1; i <= last; ++i) {
    const float t = float(i) / float(last), u = 1 - t;
    listPositions.push_back(D * (u * u) + M * (2 * u * t) + E * (t * t));
  }
}

void ThunderArrowDetector::Move(EnemyController& enemy) {
  ThunderArrow& arrow = *thunderArrow;
  // Closes the search at once instead of waiting for the delayed tween.
  if (collider_) collider_->transform().SetLocalScale(Vector3::zero());
  float restoreSpeed = enemy.myCurrentSpeed;
  if (!enemy.HitByThunderArrow) {
    enemy.myCurrentSpeed = enemy.enemyspeed;
    restoreSpeed = enemy.enemyspeed;
    // The arc is fixed when the hop starts, so the target is nearly halted to stay close to its
    // end point.
    enemy.enemyspeed = kHopSpeed;
  }
  Animator* animator = enemy.AC ? enemy.AC->animator.get() : nullptr;
  const float animatorSpeed = animator ? animator->speed : 1;
  if (animator) animator->speed = kHopAnimation;
  enemy.HitByThunderArrow = true;
  arrow.struckByChain.push_back(&enemy);

  Path(arrow.transform().position(), enemy.transform().position());
  for (const Ref<ParticleSystem>& ps : arrow.ParticleTrail)
    if (ps) ps->transform().SetLocalScale(Vector3::one() * kTrailScale);
  arrow.transform().SetEulerAngles({90, 0, 0});
  // Must come before the steps are queued, as it would remove them too.
  Tweens::Kill(&arrow.transform());
  const float s = arrow.ThunderArrowBounceEffectSpeed;
  const int total = kHopPoints - 1;
  if (ThunderArrowDamageHandler* handler = thunderArrowDamageHandler) {
    // Step k waits k * s: at 0.025 s the last one starts at 0.375 s and lands at 0.4 s.
    for (int k = 0; k <= total; ++k)
      handler->MoveArrow(arrow, listPositions[size_t(k)], s, float(k) * s, k, total, &enemy, restoreSpeed,
                         animatorSpeed);
    // The bolt outlasts the hop by 0.1 s, 0.5 s in all at the default step time.
    handler->Flash(listPositions, float(kHopPoints) * s + 0.1f);
  }
  arrow.Explode();
}

}  // namespace wb
