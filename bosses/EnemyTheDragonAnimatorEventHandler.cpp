/*
 * Passes the dragon clip's fire event to the boss: the event name is matched against a one-row
 * table, and its method calls DragonFire if a dragon is set.
 */
#include "bosses/EnemyTheDragonAnimatorEventHandler.h"

#include "bosses/EnemyTheDragonBoss.h"

namespace wb {

bool EnemyTheDragonAnimatorEventHandler::OnAnimationEvent(std::string_view functionName, const AnimationEventArgs& args) {
  static const AnimationEventMethod<EnemyTheDragonAnimatorEventHandler> kEvents[] = {
      {"EnemyTheDragonFire", &EnemyTheDragonAnimatorEventHandler::EnemyTheDragonFire},
  };
  return DispatchAnimationEvent(*this, functionName, args, kEvents);
}

void EnemyTheDragonAnimatorEventHandler::EnemyTheDragonFire() {
  if (EnemyTheDragonBoss* dragon = ED) dragon->DragonFire();
}

}  // namespace wb
