/*
 * A fire event's delay leads to a volley, which takes each fireball from the dragon's ring, holds
 * it at the mouth, then releases it and steps it along a curve to the gate point. The delay and
 * the volley are coroutines with a handle each, and starting one stops its earlier run. The
 * dragon's state is tested again after every wait, because it can die or the level can be decided
 * in between.
 */
#include "bosses/EnemyTheDragonBossFireHandler.h"

#include "bosses/EnemyTheDragonBoss.h"
#include "bosses/RangedAttack.h"
#include "core/GameManager.h"
#include "enemies/AnimatorController.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Tween.h"
#include "player/ArrowInfo.h"

namespace wb {

void EnemyTheDragonBossFireHandler::Awake() {
  if (GameManager* gm = GameManager::instance) transform().SetParent(&gm->transform(), true);
}

bool EnemyTheDragonBossFireHandler::DragonOut() const {
  const EnemyTheDragonBoss* dragon = ED;
  return !dragon || dragon->dead || RangedAttack::LevelDecided();
}

// The delay restarts with each call, so of two calls closer together than their delay the later
// one alone leads to a volley.
void EnemyTheDragonBossFireHandler::ReadytoShootWeaponAnimation(bool, float time) {
  if (DragonOut()) return;
  StopCoroutine(ReadytoShootWeaponAnimationCor);
  ReadytoShootWeaponAnimationCor = StartCoroutine(DelayReadytoShootWeaponAnimation(time));
}

Routine EnemyTheDragonBossFireHandler::DelayReadytoShootWeaponAnimation(float time) {
  co_await WaitForSeconds(time);
  EnemyTheDragonBoss* dragon = ED;
  if (dragon && !dragon->dead) ShootMyWeapon();
}

void EnemyTheDragonBossFireHandler::ShootMyWeapon() {
  StopCoroutine(ShootMyWeaponCor);
  ShootMyWeaponCor = StartCoroutine(DelayShootMyWeapon());
}

// Advances the ring before taking a fireball, so consecutive shots use different ones. The body is
// made kinematic so that physics does not compete with the tweens, and the collider stays off
// while the fireball sits in the mouth.
ArrowInfo* EnemyTheDragonBossFireHandler::ReadyMyFirstWeaponShoot() {
  EnemyTheDragonBoss* dragon = ED;
  if (DragonOut()) return nullptr;
  ArrowInfo* fireball = dragon->GetMyWeapon(true);
  if (!fireball) return nullptr;
  fireball->gameObject().SetActive(true);
  fireball->ResetArrow();
  if (Rigidbody* body = fireball->rig) {
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
  }
  Transform& t = fireball->transform();
  // A tween left from an earlier flight would pull the fireball out of the mouth.
  Tweens::Pause(&t);
  if (MeshRenderer* mesh = fireball->mesh_) mesh->transform().SetLocalScale(Vector3::one());
  t.SetParent(dragon->FirePosition, false);
  t.SetLocalPosition(Vector3::zero());
  t.SetLocalEulerAngles(Vector3::zero());
  RangedAttack::LevelUp(transform());
  if (Collider* col = fireball->col) col->SetEnabled(false);
  return fireball;
}

Routine EnemyTheDragonBossFireHandler::DelayShootMyWeapon() {
  co_await WaitForSeconds(0);
  for (int shot = 0; shot < kPerVolley; ++shot) {
    if (DragonOut()) continue;
    Ref<EnemyTheDragonBoss> dragon = ED;
    Tweens::Pause(&transform());
    if (Transform* mouth = dragon->FirePosition) Tweens::Pause(mouth);
    Ref<ArrowInfo> fireball = ReadyMyFirstWeaponShoot();
    Transform* gate = RangedAttack::GatePoint();
    if (!fireball || !gate) continue;
    fireball->gameObject().SetActive(true);
    fireball->OnOffParticleTrail(true);
    if (Collider* col = fireball->col) col->SetEnabled(true);
    bouncingHeight = 0.1f;
    Transform& t = fireball->transform();
    // The world pose is kept, so the flight starts at the mouth but no longer follows it.
    t.SetParent(RangedAttack::Launcher(), true);
    fireball->gameObject().name = "I am EnemyCatapultWeapon";
    if (TrailRenderer* trail = fireball->Trail) {
      trail->gameObject().SetActive(true);
      trail->SetEnabled(true);
    }
    t.LookAt(gate->position());
    fireball->Allow = true;
    RangedAttack::CurvedPath(t.position(), gate->position(), bouncingHeight, movingPoints, listPositions);
    transform().SetParent(RangedAttack::ArrowPool(), true);
    if (AnimatorController* ac = dragon->AC) ac->PlayEnemyTheDragonAttack();
    // The first point is the start itself, so 21 points at 0.025 s take about 0.525 s. Each wait
    // equals the tween's length, letting one leg end before the next begins. The fireball is
    // tested at every point because it may be destroyed during a wait.
    for (const Vector3& point : listPositions) {
      if (!fireball) co_return;
      Tweens::Move(&fireball->transform(), point, kStepSeconds).SetEase(Ease::Linear);
      co_await WaitForSeconds(kStepSeconds);
    }
    if (fireball) fireball->gameObject().SetActive(false);
  }
}

}  // namespace wb
