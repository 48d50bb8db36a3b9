// GameManager's helpers for projectiles and blasts: the arrows' self-deactivation timers (run here
// so they outlive the arrow's own deactivation and reparenting), delayed detaching, the ring of
// water splashes, freeing and removing trees and fences that blasts hit, and throw-away audio
// sources.

#include <exception>
#include <string>

#include "core/GameManager.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Tween.h"
#include "player/ArrowInfo.h"

namespace wb {

namespace {
// Decided by tag alone, so a tree or fence that a blast should free has to carry one of these two
// tags.
bool Loosened(const Rigidbody& rb) { return rb.gameObject().CompareTag("Tree") || rb.gameObject().CompareTag("Fences"); }
}  // namespace

void GameManager::DisableArrowMe(ArrowInfo& A, float time) {
  // Drops the countdown still running, so a second call restarts the wait: asked for 3 seconds at
  // second 0 and again at second 2, the arrow is switched off at second 5.
  StopCoroutine(A.DisableMeCor);
  A.DisableMeCor = StartCoroutine(DelayDisableArrow(&A, time));
}

Routine GameManager::DelayDisableArrow(Ref<ArrowInfo> A, float time) {
  co_await WaitForSeconds(time);
  try {
    // The arrow may be destroyed during the wait; the Ref then tests false and nothing happens.
    if (A) A->gameObject().SetActive(false);
  } catch (const std::exception& e) {
    Log::Error(std::string("Custom :") + e.what());
  }
}

void GameManager::StopArrowDisableMeCor(ArrowInfo& A) {
  if (A.DisableMeCor) StopCoroutine(A.DisableMeCor);
}

void GameManager::LoseParent(Ref<Transform> o, float time) { StartCoroutine(DelayLoseParent(o, time)); }

Routine GameManager::DelayLoseParent(Ref<Transform> o, float time) {
  co_await WaitForSeconds(time);
  if (o) o->SetParent(nullptr, true);
}

void GameManager::CreateSplash() {
  if (!WaterSplashPrefab) return;
  for (int i = 0; i < kWaterSplashes; ++i) {
    GameObject* copy = Instantiate(WaterSplashPrefab->gameObject(), Vector3::zero(), Quaternion::identity());
    if (!copy) break;
    copy->SetActive(false);
    copy->transform().SetParent(&transform(), true);
    WaterSplashList.push_back(copy->GetComponent<ParticleSystem>());
  }
}

ParticleSystem* GameManager::GetWaterSplashParticle() {
  if (WaterSplashList.empty()) return nullptr;
  if (WaterSplashCount >= int(WaterSplashList.size())) WaterSplashCount = 0;
  ParticleSystem* splash = WaterSplashList[size_t(WaterSplashCount)];
  // Steps on and wraps: with three splashes the slots go 0, 1, 2, 0. The step comes before the
  // null test, so an empty slot costs one call and does not block the ring.
  if (++WaterSplashCount >= int(WaterSplashList.size())) WaterSplashCount = 0;
  if (!splash) return nullptr;
  // Off and on again restarts it, even when the oldest one is still playing.
  splash->gameObject().SetActive(false);
  splash->gameObject().SetActive(true);
  return splash;
}

Rigidbody* GameManager::BeforeCheckingRigidbodyActivation(Rigidbody* rb) {
  if (!rb || !Loosened(*rb)) return rb;
  // Forces do not move a kinematic body, so PushBodiesAround calls this before its isKinematic
  // test and its push. An untagged body comes back unchanged.
  rb->SetIsKinematic(false);
  rb->SetUseGravity(true);
  if (Collider* c = rb->GetComponent<Collider>()) c->SetIsTrigger(false);
  return rb;
}

void GameManager::CheckRigidbodyRemovable(Rigidbody* rb) {
  if (!rb || !Loosened(*rb)) return;
  // Three seconds to tumble, then the half-second shrink in DelayRemoveRigidbody: gone about 3.5
  // seconds after the hit.
  StartCoroutine(DelayRemoveRigidbody(rb, 3));
}

Routine GameManager::DelayRemoveRigidbody(Ref<Rigidbody> rb, float time) {
  co_await WaitForSeconds(time);
  if (!rb) co_return;
  Ref<Transform> t = &rb->transform();
  // An older tween on this transform would otherwise work against the shrink.
  Tweens::Kill(t.get());
  Tweens::Scale(t, Vector3::zero(), 0.5f).SetEase(Ease::Linear).OnComplete([t] {
    if (t) t->gameObject().SetActive(false);
  });
}

AudioSource* GameManager::GiveMeAudioSource() {
  GameObject* holder = GameObject::Create("Audio Source");
  AudioSource& source = holder->AddComponent<AudioSource>();
  // The source stays silent until the caller plays it. Nothing here removes the holder object.
  source.playOnAwake = false;
  return &source;
}

}  // namespace wb
