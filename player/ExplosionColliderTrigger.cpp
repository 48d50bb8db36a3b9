/*
 * Passes an "Enemy" collider's own EnemyController the outright kill; a tagged collider without
 * that component is ignored.
 */
#include "player/ExplosionColliderTrigger.h"

#include "enemies/EnemyController.h"
#include "platform/Physics.h"

namespace wb {

void ExplosionColliderTrigger::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Enemy")) return;
  if (EnemyController* enemy = other.GetComponent<EnemyController>()) enemy->DirectDeadthFromExplosionCollider();
}

}  // namespace wb
