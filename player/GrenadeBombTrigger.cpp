/*
 * Deals kDamage to an "Enemy" collider's own EnemyController as it enters the zone; other
 * colliders are ignored.
 */
#include "player/GrenadeBombTrigger.h"

#include "enemies/EnemyController.h"
#include "platform/Physics.h"

namespace wb {

void GrenadeBombTrigger::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Enemy")) return;
  if (EnemyController* enemy = other.GetComponent<EnemyController>()) enemy->EffectOfExplosionCollider(kDamage);
}

}  // namespace wb
