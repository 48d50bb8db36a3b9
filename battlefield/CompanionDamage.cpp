/*
 * Turns a touch by an object tagged Arrow into the companion's collapse, once EnemyManager has
 * been given the arrow to adjust.
 */
#include "battlefield/CompanionDamage.h"

#include "battlefield/CompanionController.h"
#include "enemies/EnemyManager.h"
#include "player/ArrowInfo.h"

namespace wb {

void CompanionDamage::CollisionEffect(GameObject* other) {
  if (!other || !other->CompareTag("Arrow")) return;
  // Retagged first, so another contact by this arrow fails the test above.
  other->tag = "Un";
  if (EnemyManager* manager = EnemyManager::instance)
    manager->ArrowAdjustmentWhenHitEnemySkin(other->GetComponent<ArrowInfo>(), &transform(), true);
  if (CompanionController* cc = CC) cc->Dead();
}

}  // namespace wb
