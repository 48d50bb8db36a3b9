/*
 * Makes a hidden baby for each brood point, then places and wakes them after the boss dies.
 * LayEggs fills EList over several physics steps, and Hatch reads it by the same index as the
 * boss's brood points. Hatch tests the boss again after its waits, and with the boss gone it
 * releases no more.
 */
#include "bosses/EnemySpiderThatLayEggsChildHandler.h"

#include "bosses/EnemySpiderThatLayEggsBossController.h"
#include "bosses/RangedAttack.h"
#include "core/GameKeys.h"
#include "core/UpdateManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "interface/OffScreenIndicator.h"
#include "platform/Physics.h"
#include "platform/Random.h"

namespace wb {

void EnemySpiderThatLayEggsChildHandler::Awake() {
  if (GameKeys* keys = GameKeys::instance) transform().SetParent(&keys->transform(), true);
  gameObject().name = "EnemySpiderThatLayEggsChildHandler";
  StartCoroutine(LayEggs());
}

Routine EnemySpiderThatLayEggsChildHandler::LayEggs() {
  EList.clear();
  Ref<EnemySpiderThatLayEggsBossController> boss = EC;
  size_t count = boss ? boss->MyChildPositions.size() : 0;
  // Count and kind are copied first, so laying goes on even if the boss goes away between steps.
  EnemyType kind = boss ? boss->MyChildType : EnemyType{};
  for (size_t i = 0; i < count; ++i) {
    EnemyManager* maker = EnemyManager::instance;
    EnemyController* baby = maker ? maker->GetEnemyPrefab(kind) : nullptr;
    if (baby) {
      baby->transform().SetParent(&maker->transform(), true);
      baby->gameObject().SetActive(false);
    }
    // A baby that could not be made still takes a place, or later babies would slip to the wrong
    // points.
    EList.push_back(baby);
    co_await WaitForFixedUpdate();
  }
}

void EnemySpiderThatLayEggsChildHandler::IDie() {
  EnemySpiderThatLayEggsBossController* boss = EC;
  if (!boss || !boss->ILayEggs) return;
  StartCoroutine(Hatch());
}

Routine EnemySpiderThatLayEggsChildHandler::Hatch() {
  Ref<EnemySpiderThatLayEggsBossController> boss = EC;
  if (boss && boss->KillObjectsCollider) boss->KillObjectsCollider->gameObject().SetActive(false);
  co_await WaitForSeconds(kHatchDelay);
  size_t count = boss ? boss->MyChildPositions.size() : 0;
  for (size_t i = 0; i < count; ++i) {
    // The list may still be shorter than the brood if the boss died while eggs were being laid.
    EnemyController* baby = i < EList.size() ? EList[i].get() : nullptr;
    Transform* point = boss ? boss->MyChildPositions[i].get() : nullptr;
    if (!baby || !point) continue;
    baby->gameObject().name = "Baby Spider";
    baby->Direction = RangedAttack::GatePoint();
    EnemyManager* maker = EnemyManager::instance;
    // Moved off the boss with its world pose kept, which the next line reads.
    point->SetParent(maker ? &maker->transform() : nullptr, true);
    baby->transform().SetPositionAndRotation(point->position(), point->rotation());
    if (UpdateManager* um = UpdateManager::instance) um->RegisterSlicedUpdate(baby);
    if (OffScreenIndicator* markers = OffScreenIndicator::instance) markers->AddTargets(&baby->gameObject());
    baby->gameObject().SetActive(true);
    // Ten babies come out over 1 to 2.5 s.
    co_await WaitForSeconds(Random::Range(0.1f, 0.25f));
  }
}

}  // namespace wb
