// One frame of a siege: 100 soldiers walking in from the camps, 20 enemies fighting from range at
// the gate (archers, spear throwers, ballista beasts, a spider boss, a catapult) and 40 enemy
// projectiles in the air. The batch pass is the game logic (walking, lock tests); the whole frame
// adds the physics step, the routines and tweens that fly the shots, animation and effects.
#include <benchmark/benchmark.h>

#include "bench/BenchWorld.h"

#include <memory>
#include <vector>

#include "battlefield/GateAreaDetector.h"
#include "bosses/EnemyArcherController.h"
#include "bosses/RangedAttack.h"
#include "content/enemies/EnemyTemplates.h"
#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "core/UpdateManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "interface/SoundManager.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Storage.h"
#include "player/ArrowInfo.h"
#include "player/ArrowShootController.h"
#include "player/ArrowSkinManager.h"
#include "player/StickToGround.h"

using namespace wb;

namespace {

struct Siege : bench::Managers {
  std::vector<Ref<ArrowInfo>> volley;  // kept in the air
  int frame = 0;

  Siege() {
    GameManager& gm = *this->gm;
    EnemyManager& em = *this->em;
    GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    GameObject::Create("ArrowPool")->AddComponent<ArrowSkinManager>();
    GameObject::Create("Launcher")->AddComponent<ArrowShootController>();
    auto& lm = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    lm.SetEnabled(false);
    LevelInfo& level = GameObject::Create("Level")->AddComponent<LevelInfo>();
    GameObject* area = GameObject::Create("Gate Area", &level.transform());
    area->transform().SetPosition({0, 2, 1.5f});
    auto& box = area->AddComponent<BoxCollider>();
    box.SetSize({6, 4, 3});
    box.SetIsTrigger(true);
    GateAreaDetector& gate = area->AddComponent<GateAreaDetector>();
    gate.SetDoorLife(1e6f);  // it holds for the whole run
    level.gateAreaDetector = &gate;
    Transform& aim = GameObject::Create("GateDirection", &level.transform())->transform();
    aim.SetPosition({0, 1.5f, 0.4f});
    level.MyGateDirection = &aim;
    lm.CurrentLevel = &level;
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<GroundCollider>();
    ground->AddComponent<StickToGround>();
    Transform* gatePoint = &GameObject::Create("Gate")->transform();
    Transform* stand = &GameObject::Create("Stand")->transform();
    stand->SetPosition({0, 0, 4});
    rt->Frame();
    gm.SetGamePlayState();

    const EnemyType::Type walkers[] = {EnemyType::NormalEnemyWithWeapon, EnemyType::VickingEnemyWithWeaponShield,
                                       EnemyType::RomanEnemyWithWeapon, EnemyType::SaxonEnemyWithNoWeapon,
                                       EnemyType::BarbarianVickingEnemyWithWeapon};
    ArrowInfo* prefab = nullptr;  // an archer's arrow template
    auto send = [&](EnemyType::Type kind, Vector3 at, Transform* to) {
      EnemyController* e = bench::SendEnemy(kind, at, to);
      if (!e) return;
      if (auto* archer = e->GetComponent<EnemyArcherController>()) prefab = archer->ArrowPrefab;
      em.InitialEnemyRequirementAdjusments(e);
    };
    for (int i = 0; i < 100; ++i)
      send(walkers[i % 5], {float(i % 10) * 3 - 15, 0, 60 + float(i / 10) * 3}, gatePoint);
    const EnemyType::Type ranged[] = {EnemyType::MercenaryArcherWithOnlyBow, EnemyType::EnemySpearThrower,
                                      EnemyType::EnemyBuffaloTheDestoryerThatShootBallista};
    for (int i = 0; i < 18; ++i) send(ranged[i % 3], {float(i % 9) * 2.5f - 10, 0, 8 + float(i / 9) * 3}, stand);
    send(EnemyType::SpiderBossThatShoot, {-12, 0, 14}, stand);
    send(EnemyType::EnemyCatapult, {12, 0, 11}, stand);
    // Spare enemy arrows, thrown high so they hang in the air.
    volley = RangedAttack::MakeCopies(prefab, 40, "EnemyArrow");
    rt->Frames(60 * 12);  // everyone at the gate is shooting
  }
  // Throws the spare arrows up again once they have come down (every 3 s).
  void KeepVolleyUp() {
    if (frame++ % 180 != 0) return;
    for (size_t i = 0; i < volley.size(); ++i) {
      ArrowInfo* a = volley[i];
      if (!a) continue;
      a->gameObject().SetActive(true);
      RangedAttack::Rearm(*a);
      a->transform().SetParent(nullptr);
      a->transform().SetPosition({float(i % 8) * 2 - 8, 1, 30 + float(i / 8) * 2});
      if (Rigidbody* b = a->rig) {
        b->SetIsKinematic(false);
        b->SetUseGravity(true);
        b->SetVelocity({0, 15, -1});
      }
    }
  }
  int InFlight() const {
    int n = 0;
    for (const Ref<ArrowInfo>& a : volley)
      if (a && a->gameObject().activeInHierarchy() && a->rig && !a->rig->isKinematic()) ++n;
    return n;
  }
};

void BM_SiegeBatchPass(benchmark::State& state) {
  Siege siege;
  for (auto _ : state) siege.um->_enemies.Tick();
  state.counters["enemies"] = 120;
}
BENCHMARK(BM_SiegeBatchPass)->Unit(benchmark::kMicrosecond);

void BM_SiegeWholeFrame(benchmark::State& state) {
  Siege siege;
  int flying = 0, frames = 0;
  for (auto _ : state) {
    siege.KeepVolleyUp();
    siege.rt->Frame();
    if (++frames % 30 == 0) flying += siege.InFlight();
  }
  state.counters["enemies"] = 120;
  state.counters["projectiles"] = frames >= 30 ? float(flying) / float(frames / 30) : 0;
}
BENCHMARK(BM_SiegeWholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
