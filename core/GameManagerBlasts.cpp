// GameManager's blasts: the push every explosion gives the loose bodies around it, the enemy
// bomb's blast, and the fire and poison arrows' blasts, which run here so that they do not depend
// on the arrow's own routines.

#include <algorithm>
#include <vector>

#include "core/GameManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyDemage.h"
#include "platform/Physics.h"
#include "player/ArrowInfo.h"
#include "player/FireArrow.h"
#include "player/PoisonArrow.h"

namespace wb {

namespace {
constexpr float kBombSize = 4;       // collider scale and search radius
constexpr float kBombPush = 5;       // strength and upward lift
constexpr float kBombPushRadius = 1.5f;
// The world's gravity is the arrows' (a gentle one, for long readable arcs). What a blast throws
// falls as things do, or a thrown ragdoll would hang in the air for seconds.
constexpr float kThrownGravity = 9.81f;  // m/s²

void FallLikeThings(Rigidbody& rb) {
  const float scale = std::max(1.0f, kThrownGravity / std::max(0.01f, -Physics::gravity.y));
  if (rb.gravityScale() == scale) return;
  // A ragdoll falls as one body.
  if (EnemyController* owner = rb.GetComponentInParent<EnemyController>()) {
    for (const Ref<Rigidbody>& part : owner->rigidID)
      if (part) part->SetGravityScale(scale);
    if (owner->rig) owner->rig->SetGravityScale(scale);
  }
  rb.SetGravityScale(scale);
}
}  // namespace

void GameManager::PushBodiesAround(Vector3 p, float searchRadius, float strength, float pushRadius, float upwards,
                                   int layerMask) {
  // Trees and fences wait as triggers until a blast frees them, so triggers are looked at too. The
  // list is kept for the next blast (a push set off from inside this one gets a list of its own).
  static std::vector<Collider*> kept;
  static bool pushing = false;
  std::vector<Collider*> own;
  std::vector<Collider*>& nearby = pushing ? own : kept;
  struct Pushing {
    bool was;
    ~Pushing() { pushing = was; }
  } restore{pushing};
  pushing = true;
  Physics::OverlapSphereNonAlloc(p, searchRadius, nearby, layerMask, QueryTriggerInteraction::Collide);
  for (Collider* c : nearby) {
    Rigidbody* rb = c ? c->GetComponent<Rigidbody>() : nullptr;
    // Arrows weigh 50 g: a blast would fling the rest of a volley into the sky.
    if (!rb || rb->GetComponent<ArrowInfo>()) continue;
    BeforeCheckingRigidbodyActivation(rb);
    if (rb->isKinematic()) continue;
    FallLikeThings(*rb);
    rb->AddExplosionForce(strength, p, pushRadius, upwards, ForceMode::Impulse);
    CheckRigidbodyRemovable(rb);
  }
}

void GameManager::DetonateBomb(Vector3 position, Collider* collider) {
  StartCoroutine(DelayDetonateBomb(position, collider));
}

Routine GameManager::DelayDetonateBomb(Vector3 position, Ref<Collider> collider) {
  if (collider) {
    collider->transform().SetLocalScale(Vector3::one() * kBombSize);
    collider->gameObject().SetActive(true);
  }
  co_await WaitForSeconds(0.2f);
  PushBodiesAround(position, kBombSize, kBombPush, kBombPushRadius, kBombPush);
  co_await WaitForSeconds(0.5f);
  if (!collider) co_return;
  collider->transform().SetLocalScale(Vector3::zero());
  collider->gameObject().tag = "Un";
  collider->gameObject().SetActive(false);
}

void GameManager::StopDetonateCor(RoutineHandle& handle) {
  if (handle) StopCoroutine(handle);
}

void GameManager::FireArrowDetonate(FireArrow& f, float time) {
  StopDetonateCor(f.DetonateCor);
  f.DetonateCor = StartCoroutine(ExplosiveArrow::Blast(&f, ExplosiveArrow::kFire, time, nullptr, nullptr));
}

void GameManager::PoisonArrowDetonate(PoisonArrow& p, EnemyController* enemy, EnemyDemage* enemyDamage, float time) {
  StopDetonateCor(p.DetonateCor);
  p.DetonateCor = StartCoroutine(ExplosiveArrow::Blast(&p, ExplosiveArrow::kPoison, time, enemy, enemyDamage));
}

}  // namespace wb
