#include "enemies/ChangeDirectionofEnemy.h"

#include <string>

#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "platform/Physics.h"

namespace wb {

namespace {
// The mark of a redirected enemy (a named string: GCC 12 misreads a one-letter literal assignment).
const std::string kRedirected = "a";
}  // namespace

void ChangeDirectionofEnemy::Redirect(GameObject& other) {
  if (!other.CompareTag("Enemy")) return;
  if (!DoNotRestrictCollision && other.name == kRedirected) return;
  other.name = kRedirected;
  EnemyController* ec = other.GetComponent<EnemyController>();
  if (!ec) return;
  if (ignoreArcher && EnemyManager::AMIEnemyThatThrowWeapon(ec)) return;
  if (EnemyManager* manager = EnemyManager::instance) manager->ChangeDirectionDecisionAboutEnemies(ec, Direction);
}

}  // namespace wb
