// One frame with 100 walking enemies of mixed kinds on the ground: the batch pass that moves
// them (the game logic: walk, turn, ground probe), and the whole frame around it (physics step,
// animation, effects) for scale.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/enemies/EnemyTemplates.h"
#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/UpdateManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Storage.h"

using namespace wb;

namespace {

struct Battlefield {
  PrefsStore store;
  std::unique_ptr<Runtime> rt;
  UpdateManager* um = nullptr;

  explicit Battlefield(int count) {
    PrefsStore::SetCurrent(&store);
    Log::SetQuiet(true);
    rt = std::make_unique<Runtime>();
    EnemyTemplates& templates = EnemyTemplates::Get();
    GameObject::Create("GameKeys")->AddComponent<GameKeys>();
    GameManager& gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm.BloodPrefab = templates.Blood;
    um = &GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
    EnemyManager& em = GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
    templates.FillEnemyManager(em);
    GameObject::Create("Ground")->AddComponent<GroundCollider>();
    Transform* gate = &GameObject::Create("Gate")->transform();
    // Foot soldiers of every culture, as a level's waves bring them.
    const EnemyType::Type kinds[] = {EnemyType::NormalEnemyWithWeapon, EnemyType::VickingEnemyWithWeaponShield,
                                     EnemyType::RomanEnemyWithWeapon, EnemyType::SaxonEnemyWithNoWeapon,
                                     EnemyType::BarbarianVickingEnemyWithWeapon};
    for (int i = 0; i < count; ++i) {
      EnemyType t;
      t.enemyType = kinds[i % 5];
      t.Run = i % 3 == 0;
      EnemyController* e = em.GetEnemyPrefab(t);
      e->transform().SetPositionAndRotation({float(i % 10) * 3 - 15, 0, 40 + float(i / 10) * 3}, Quaternion::Euler(0, 180, 0));
      e->Direction = gate;
      um->RegisterSlicedUpdate(e);
    }
    rt->Frames(30);  // settled on the ground, walking
    gm.SetGamePlayState();
  }
  ~Battlefield() {
    rt.reset();
    PrefsStore::SetCurrent(nullptr);
    Log::SetQuiet(false);
  }
};

void BM_HundredEnemiesBatchPass(benchmark::State& state) {
  Battlefield field(100);
  for (auto _ : state) field.um->_enemies.Tick();
  state.counters["enemies"] = 100;
}
BENCHMARK(BM_HundredEnemiesBatchPass)->Unit(benchmark::kMicrosecond);

void BM_HundredEnemiesWholeFrame(benchmark::State& state) {
  Battlefield field(100);
  for (auto _ : state) field.rt->Frame();
  state.counters["enemies"] = 100;
}
BENCHMARK(BM_HundredEnemiesWholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
