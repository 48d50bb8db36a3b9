#include "content/LevelStateDump.h"

#include "battlefield/GateAreaDetector.h"
#include "battlefield/GateInfo.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "platform/Automation.h"

namespace wb {

namespace {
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
}

}  // namespace wb
