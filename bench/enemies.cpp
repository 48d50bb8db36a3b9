// One frame with 100 walking enemies of mixed kinds on the ground: the batch pass that moves
// them (the game logic: walk, turn, ground probe), and the whole frame around it (physics step,
// animation, effects) for scale.
#include <benchmark/benchmark.h>

#include "bench/BenchWorld.h"

#include "platform/Physics.h"

using namespace wb;

namespace {

struct Battlefield {
  bench::Managers game;

  explicit Battlefield(int count) {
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
      bench::SendEnemy(t, {float(i % 10) * 3 - 15, 0, 40 + float(i / 10) * 3}, gate);
    }
    game.rt->Frames(30);  // settled on the ground, walking
    game.gm->SetGamePlayState();
  }
};

void BM_HundredEnemiesBatchPass(benchmark::State& state) {
  Battlefield field(100);
  for (auto _ : state) field.game.um->_enemies.Tick();
  state.counters["enemies"] = 100;
}
BENCHMARK(BM_HundredEnemiesBatchPass)->Unit(benchmark::kMicrosecond);

void BM_HundredEnemiesWholeFrame(benchmark::State& state) {
  Battlefield field(100);
  for (auto _ : state) field.game.rt->Frame();
  state.counters["enemies"] = 100;
}
BENCHMARK(BM_HundredEnemiesWholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
