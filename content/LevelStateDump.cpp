/*
 * Registers three sections of the state dump that describe the level now in play: its counters and
 * waves, its gate, and the other objects on its field. Each section is a callback that looks the
 * level up again through Placed, so one registration goes on working as levels change. A section
 * with nothing to describe returns an empty Json value.
 */
#include "content/LevelStateDump.h"

#include "battlefield/CompanionController.h"
#include "battlefield/GateAreaDetector.h"
#include "battlefield/GateInfo.h"
#include "battlefield/HitableObjectEarnCoins.h"
#include "battlefield/PrincessGateAreaDetector.h"
#include "battlefield/TrapOfGravity.h"
#include "battlefield/TreasureInfo.h"
#include "bosses/PrincessController.h"
#include "platform/Animation.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "platform/Automation.h"
#include "platform/Json.h"

namespace wb {

namespace {
// Null both when there is no manager and when the manager has no level, so callers need a single
// test.
LevelInfo* Placed() { return LevelManager::instance ? LevelManager::instance->CurrentLevel.get() : nullptr; }
}  // namespace

void RegisterLevelStateDump() {
  StateDump::Register("level", [] {
    LevelInfo* l = Placed();
    if (!l) return Json();
    Json waves = Json::array();
    for (const EnemyWaveClass& w : l->EnemiesInformation)
      waves.push_back({{"enemies", w.enemiesList.size()}, {"SendEnemiesCount", w.SendEnemiesCount}});
    return Json{{"name", l->gameObject().name},
                {"PlayingBonusLevel", LevelManager::instance->PlayingBonusLevel},
                {"Tutorial", l->Tutorial},
                {"BossLevel", l->BossLevel},
                {"ShowTimer", l->ShowTimer},
                {"timer", l->timer},
                {"timerOn", l->timerOn},
                {"EnemiesKillCount", l->EnemiesKillCount},
                {"totalEnemiesToKill", l->totalEnemiesToKill},
                {"KillCount", l->KillCount},
                {"HeadShotCount", l->HeadShotCount},
                {"HeadShotCointCount", l->HeadShotCointCount},
                {"GateInsideCount", l->GateInsideCount},
                {"AllBossesTotalHP", l->AllBossesTotalHP},
                {"waves", waves}};
  });
  StateDump::Register("gate", [] {
    LevelInfo* l = Placed();
    // A missing level and a level without a detector both end as null and share the return below.
    GateAreaDetector* g = l ? l->gateAreaDetector.get() : nullptr;
    if (!g) return Json();
    GateInfo* pieces = l->gatesinfo;
    return Json{{"life", g->life},
                {"TotalLife", g->TotalLife},
                {"timesups", g->timesups},
                {"End", g->End},
                {"FirstPartsBreak", pieces && pieces->FirstPartsBreak},
                {"SecondPartsBreak", pieces && pieces->SecondPartsBreak}};
  });
  // What stands on the field besides the enemies: whether each chest, coin target, trap and
  // companion has been hit, and the princess's tower.
  StateDump::Register("battlefield", [] {
    LevelInfo* l = Placed();
    if (!l) return Json();
    GameObject& root = l->gameObject();
    Json chests = Json::array(), targets = Json::array(), traps = Json::array(), companions = Json::array();
    // The search takes in inactive objects, so chests are filtered by hand: those marked as the
    // princess's and those switched off are left out. The targets, traps and companions below are
    // listed without such a filter.
    for (TreasureInfo* c : root.GetComponentsInChildren<TreasureInfo>(true))
      if (!c->IamPricessTreasure && c->gameObject().activeInHierarchy()) chests.push_back({{"stop", c->stop}});
    for (HitableObjectEarnCoins* t : root.GetComponentsInChildren<HitableObjectEarnCoins>(true))
      targets.push_back({{"stop", t->stop}, {"coins", t->coins}});
    for (TrapOfGravity* t : root.GetComponentsInChildren<TrapOfGravity>(true)) traps.push_back({{"stop", t->stop}});
    for (CompanionController* c : root.GetComponentsInChildren<CompanionController>(true))
      companions.push_back({{"IsDead", c->IsDead}});
    Json out{{"chests", chests}, {"coinTargets", targets}, {"traps", traps}, {"companions", companions}};
    // The cast succeeds just when the level's detector is the princess tower's kind. With a plain
    // gate or no detector it gives null, and the "princessTower" key is absent rather than empty.
    if (auto* tower = dynamic_cast<PrincessGateAreaDetector*>(l->gateAreaDetector.get())) {
      PrincessController* princess = tower->princesscontroller;
      Animator* animator = princess ? princess->animator.get() : nullptr;
      out["princessTower"] = {{"TotalTowerHeight", tower->TotalTowerHeight},
                              {"CurrentTowerHeight", tower->CurrentTowerHeight},
                              {"State", animator ? animator->GetInteger("State") : -1}};
    }
    return out;
  });
}

}  // namespace wb
