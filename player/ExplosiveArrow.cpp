/*
 * Runs a blast as a timed routine on an arrow: wait, swell the explosion collider, show the effect
 * and push bodies, then shrink the collider again. The BlastRow passed in supplies the numbers,
 * and the virtual hooks let a kind add its own steps. ResetMe undoes what a blast leaves behind,
 * namely the collider's tag and size and the detached effect, so it has to run before the arrow is
 * used again.
 */
#include "player/ExplosiveArrow.h"

#include <algorithm>

#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyDemage.h"
#include "interface/SoundManager.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"

namespace wb {

//                                        pre-blast   size  search F0  F1  A0  A1 push  shake
const ExplosiveArrow::BlastRow ExplosiveArrow::kFire{0.4f, 1, 0.85f, 2, 12, 10, 18, 30, 1.5f, false};
const ExplosiveArrow::BlastRow ExplosiveArrow::kPoison{0.2f, 0.6f, 0.85f, 2, 12, 5, 20, 50, 1.25f, false};
const ExplosiveArrow::BlastRow ExplosiveArrow::kNuke{0, 0, 3.4f, 8, 60, 20, 2, 8, 1.5f, true};
const ExplosiveArrow::BlastRow ExplosiveArrow::kFlurry{0, 0, 0.85f, 2, 6, 4, 18, 30, 1.5f, false};
const ExplosiveArrow::BlastRow ExplosiveArrow::kAxe{0.4f, 1, 1.7f, 4, 10, 8, 18, 30, 1.5f, false};

namespace {

int ArrowsPerVolley() {
  PlayerManager* pm = PlayerManager::instance;
  return pm && pm->currentplayer ? pm->currentplayer->ArrowRange : 1;
}

Transform* GameplayCamera() {
  GameManager* gm = GameManager::instance;
  return gm && gm->cam ? &gm->cam->transform() : nullptr;
}

// The nuke's shake: gentler the more arrows a volley carries, so a full volley does not blur.
void ShakeCamera() {
  Transform* cam = GameplayCamera();
  if (!cam) return;
  // Back to rest before the new shake, so an interrupted one does not leave its offset as the new
  // centre.
  cam->SetLocalPosition(Vector3::zero());
  Tweens::Kill(cam);
  int c = GameKeys::instance ? std::max(1, GameKeys::instance->GetArrowsUpgradesCount()) : 1;
  // One upgrade shakes by 0.1, four by 0.025.
  float s = 0.1f / float(c);
  Tweens::ShakePosition(cam, 1, Vector3{s, s, 0}, 10, 90, true).SetEase(Ease::Linear);
}

}  // namespace

// For kFire, 24 arrows lie halfway between 18 and 30, so the push is halfway between 12 and 10,
// which is 11.
float ExplosiveArrow::PushStrength(const BlastRow& row, int arrowsPerVolley) {
  return Mathf::Lerp(row.F0, row.F1, Mathf::InverseLerp(row.A0, row.A1, float(arrowsPerVolley)));
}

void ExplosiveArrow::OnDisable() {
  if (ExplosionCollider) Tweens::Kill(&ExplosionCollider->transform());
}

void ExplosiveArrow::IncreaseExplosionColliderSize(Vector3 size, float duration) {
  if (!ExplosionCollider) return;
  Transform& t = ExplosionCollider->transform();
  // An enemy's arrow gets scale 0 whatever size is asked for, so its blast does not open the
  // volume.
  if (AIInfo_.AI) {
    t.SetLocalScale(Vector3::zero());
    return;
  }
  // A size tween still running would overwrite the scale set below.
  Tweens::Kill(&t);
  if (duration <= 0) {
    t.SetLocalScale(size);
    return;
  }
  Tweens::Scale(&t, size, duration).SetEase(Ease::Linear);
}

void ExplosiveArrow::SwitchBlastEffect(const std::vector<Ref<ParticleSystem>>& fx, Transform& owner, bool value,
                                       AudioSource* sound) {
  if (fx.empty()) return;
  if (ParticleSystem* first = fx.front()) {
    GameObject& o = first->gameObject();
    // Switched off first even when turning on, so an effect that is still active from an earlier
    // blast is activated afresh.
    o.SetActive(false);
    if (value) {
      o.SetActive(true);
      // Leaves the arrow but keeps its world position, so the effect stays at the blast when the
      // arrow moves or is taken back.
      o.transform().SetParent(nullptr, true);
      o.transform().SetEulerAngles({-90, 0, 0});
    } else {
      o.transform().SetParent(&owner, false);
      o.transform().SetLocalPosition(Vector3::zero());
      o.transform().SetLocalEulerAngles(Vector3::zero());
    }
  }
  // The first effect's object alone is moved and activated, but emission is switched on the whole
  // list.
  for (const Ref<ParticleSystem>& ps : fx)
    if (ps) ps->emission.enabled = value;
  if (value && SoundManager::instance) SoundManager::instance->PlayExplosionSound(sound);
}

void ExplosiveArrow::ParkBlastEffect(const std::vector<Ref<ParticleSystem>>& fx, Transform* holder) {
  if (fx.empty() || !fx.front()) return;
  Transform& t = fx.front()->transform();
  t.SetParent(holder, false);
  t.SetLocalPosition(Vector3::zero());
  t.SetEulerAngles(Vector3::zero());
  t.SetLocalScale(Vector3::one());
}

void ExplosiveArrow::OnOffExplosionParticle(bool value) {
  SwitchBlastEffect(ExplosionParticle, transform(), value, ExplosionSound);
}

void ExplosiveArrow::ResetExplostionParticle() { ParkBlastEffect(ExplosionParticle, ExplosionParticleParent.get()); }

void ExplosiveArrow::StopDetonateCor() { StopCoroutine(DetonateCor); }

// Restores the tag that the end of a blast changes to "Un"; without this a reused arrow's collider
// would no longer be recognised as an explosion.
void ExplosiveArrow::ResetExplosionCollider() {
  if (!ExplosionCollider) return;
  ExplosionCollider->transform().SetLocalScale(Vector3::zero());
  if (AIInfo_.AI) ExplosionCollider->gameObject().SetActive(false);
  ExplosionCollider->gameObject().tag = "ExplosionCollider";
}

void ExplosiveArrow::StraightenMesh() {
  if (!mesh_) return;
  Transform& mesh = mesh_->transform();
  Tweens::Kill(&mesh);
  mesh.SetLocalEulerAngles(Vector3::zero());
}

// The kind's own step comes first and the base arrow's reset last. Stopping the pending blast in
// between keeps an old fuse from carrying over into the next flight.
void ExplosiveArrow::ResetMe() {
  BeforeExplosiveReset();
  ResetExplostionParticle();
  StopDetonateCor();
  OnOffExplosionParticle(false);
  ResetExplosionCollider();
  ResetMySelf();
}

// Static and run by another object, so it can outlive the arrow: A is tested again after the waits
// before it is used. The row is a copy, which keeps it valid across them. With time 1, kFire opens
// its collider 1.4 to 2 s after the start, shows the effect 0.1 s later and closes 0.4 s after
// that.
Routine ExplosiveArrow::Blast(Ref<ExplosiveArrow> A, BlastRow row, float time, Ref<EnemyController> enemy,
                              Ref<EnemyDemage> enemyDamage) {
  co_await WaitForSeconds(time);
  // A timer or the pool took the arrow back before the fuse ran out: no blast.
  if (!A || !A->gameObject().activeInHierarchy()) co_return;
  // Rows with preMax 0, kNuke and kFlurry, skip this wait and draw no random number.
  if (row.preMax > 0) co_await WaitForSeconds(Random::Range(row.preMin, row.preMax));
  if (!A) co_return;
  const Vector3 size = Vector3::one() * row.size;
  A->BlastBegins(enemy.get(), enemyDamage.get());
  A->IncreaseExplosionColliderSize(size, 0);
  co_await WaitForSeconds(0.1f);
  if (!A) co_return;
  A->BlastEffectOn();
  A->IncreaseExplosionColliderSize(size, 0);
  // Read after the waits, so the push is centred where the arrow is now, not where it was when the
  // fuse began.
  const Vector3 p = A->transform().position();
  if (row.shakeCamera) ShakeCamera();
  const float F = PushStrength(row, ArrowsPerVolley());
  if (GameManager* gm = GameManager::instance) gm->PushBodiesAround(p, row.searchRadius, F, row.pushRadius, F);
  co_await WaitForSeconds(0.4f);
  if (!A) co_return;
  A->IncreaseExplosionColliderSize(Vector3::zero(), 0);
  // Enemies react to the tag, so changing it ends the harm along with the size;
  // ResetExplosionCollider puts it back.
  if (A->ExplosionCollider) A->ExplosionCollider->gameObject().tag = "Un";
  if (row.shakeCamera)
    if (Transform* cam = GameplayCamera()) cam->SetLocalPosition(Vector3::zero());
}

}  // namespace wb
