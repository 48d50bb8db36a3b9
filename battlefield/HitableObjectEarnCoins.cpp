/*
 * Pays coins for one arrow strike and then lets the target fall apart. The trigger passes tagged
 * objects to Hit, which closes the target through stop, measures how far the arrow is from the
 * bull's-eye in height, and credits the wallet. Only then are the pieces and the collider handed
 * over to physics, and the mesh goes last, by a delayed routine.
 */
#include "battlefield/HitableObjectEarnCoins.h"

#include <algorithm>
#include <cmath>

#include "battlefield/CurrencyAnimationHandler.h"
#include "core/GameCurrencyHandler.h"
#include "enemies/EnemyManager.h"
#include "interface/SoundManager.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "player/ArrowInfo.h"
#include "player/ArrowSkinManager.h"

namespace wb {

int HitableObjectEarnCoins::CoinsFor(float heightFromSpot) {
  // Beyond 0.39 the share stays at 1, so the pay never drops below 2. Halfway, at 0.195, it is 10
  // - 4 = 6 coins.
  float share = std::min(std::fabs(heightFromSpot) / 0.39f, 1.0f);
  // The small subtraction keeps float noise just above a whole number from being rounded up to one
  // coin more.
  return int(std::ceil(10.0f - 8.0f * share - 1e-4f));
}

void HitableObjectEarnCoins::OnTriggerEnter(Collider& other) {
  if (stop || !other.CompareTag("Arrow")) return;
  Hit(other.gameObject());
}

void HitableObjectEarnCoins::Hit(GameObject& arrowObject) {
  ArrowInfo* arrow = arrowObject.GetComponent<ArrowInfo>();
  if (stop || !arrow) return;
  stop = true;
  if (ParticleSystem* burst = CoinParticle) {
    burst->gameObject().SetActive(true);
    // Detached with its world position kept, so the burst no longer depends on the target's
    // transform.
    burst->transform().SetParent(nullptr, true);
    burst->Play();
  }
  if (EnemyManager::instance) EnemyManager::instance->ArrowAdjustmentWhenHitEnemySkin(arrow, &transform(), false);
  Transform& a = arrow->transform();
  Vector3 local = a.localPosition();
  pos = local;
  // Only y is replaced, so the distance below is purely a height difference and a sideways miss
  // costs nothing. Both heights are local, so they compare only within the same parent space. With
  // no spot set the distance is 0 and the hit pays 10.
  if (PerfectHitSpot) pos.y = PerfectHitSpot->localPosition().y;
  distance = Vector3::Distance(pos, local);
  coins = CoinsFor(distance);
  if (GameCurrencyHandler* wallet = GameCurrencyHandler::instance) {
    // Read before paying, because the counter animation needs both the old and the new total.
    int before = wallet->Coins;
    wallet->AddToCoins(coins);
    if (CurrencyAnimationHandler* fly = CurrencyAnimationHandler::instance)
      fly->FlyCoinsToCounter(a.position(), before, wallet->Coins);
  }
  a.SetLocalPosition({local.x, local.y, 0});

  for (auto& piece : rig)
    if (Rigidbody* body = piece) {
      body->SetUseGravity(true);
      body->SetIsKinematic(false);
    }
  if (Collider* c = collider_) c->SetIsTrigger(false);
  if (SoundManager::instance) SoundManager::instance->PlayCoinHitSounds(AS);
  if (ArrowSkinManager::instance) ArrowSkinManager::instance->EffectOfArrowDamage(*arrow, false, nullptr, nullptr);
  StartCoroutine(OnOffMesh(Mesh_, false, 1));
}

Routine HitableObjectEarnCoins::OnOffMesh(Ref<MeshRenderer> mesh, bool value, float time) {
  co_await WaitForSeconds(time);
  if (mesh) mesh->SetEnabled(value);
}

}  // namespace wb
