/*
 * Burns the bomb's fuse and sets off the blast in one coroutine, started by ActivateBomb. After
 * the delay the spark visits the fuse points in order, then the mesh gives way to the blast, the
 * gate is hit and the thief dies.
 */
#include "bosses/EnemyBombController.h"

#include "bosses/RangedAttack.h"
#include "core/GameManager.h"
#include "enemies/EnemyController.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Time.h"

namespace wb {

// Passing true keeps the world pose while the parent changes.
void EnemyBombController::OnEnable() { transform().SetParent(nullptr, true); }

void EnemyBombController::ActivateBomb(float time) {
  // The clip loops while the thief kneels: a fuse burns once.
  if (BombActivated) return;
  // BombActivated is set after the delay, so a call during it restarts the countdown.
  StopCoroutine(DelayActivateBombCor);
  DelayActivateBombCor = StartCoroutine(DelayActivateBomb(time));
}

Routine EnemyBombController::DelayActivateBomb(float time) {
  co_await WaitForSeconds(time);
  BombActivated = true;
  Ref<ParticleSystem> spark = FireParticle;
  if (spark) spark->gameObject().SetActive(true);
  for (size_t i = 0; i < firepath.size(); ++i) {
    Ref<Transform> point = firepath[i];
    // At speed 0.1 a step of 0.02 s moves the spark 0.002. MoveTowards stops at the point, so the
    // distance reaches 0. Without a spark the fuse takes no time.
    while (spark && point) {
      Transform& s = spark->transform();
      distance = Vector3::Distance(s.localPosition(), point->localPosition());
      if (!(distance > 0)) break;
      s.SetLocalPosition(Vector3::MoveTowards(s.localPosition(), point->localPosition(), speed * Time::deltaTime()));
      co_await WaitForFixedUpdate();
    }
  }
  if (BombMesh) BombMesh->gameObject().SetActive(false);
  if (GameManager* gm = GameManager::instance; gm && ExplosionCollider)
    gm->DetonateBomb(ExplosionCollider->transform().position(), ExplosionCollider);
  if (BombFireRope) BombFireRope->gameObject().SetActive(false);
  if (FireBlastParticle) FireBlastParticle->gameObject().SetActive(true);
  if (spark) spark->gameObject().SetActive(false);
  Ref<EnemyController> thief = EC;
  Detonated = true;
  if (thief) RangedAttack::HitGate(thief->doordamage, thief->AS);
  co_await WaitForSeconds(1);
  // Tested again, as the thief may be gone after the wait.
  if (thief) thief->EnemyDeath(true);
}

}  // namespace wb
