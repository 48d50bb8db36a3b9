// The heaviest frames of the real game, headless: the gameplay scene in play with E enemies walking
// at the gate and A arrows kept in flight (topped up a few each frame, as a player shooting volley
// after volley does), and the frames right after N arrows leave the bow at once. Each reports the
// median and the 95th percentile of the frame time in milliseconds; the volley also reports the
// cost per arrow of its worst frames, which should stay flat as N grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "battlefield/GateAreaDetector.h"
#include "bench/BenchWorld.h"
#include "bench/InFlight.h"
#include "core/UpdateManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "fixtures/GameScene.h"
#include "platform/Effects.h"
#include "player/ArrowInfo.h"
#include "player/LaunchArrow.h"
#include "player/PlayerCamera.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"

using namespace wb;

namespace {

struct Battle {
  test::GameScene game;
  LaunchArrow* launcher = nullptr;
  PlayerController* bow = nullptr;

  // A level in play without its own waves, `enemies` of ours walking up the field and a pool of
  // at least `arrows` arrows.
  Battle(int enemies, int arrows) {
    LevelInfo* level = game.Play(2, 2);
    level->DirectStart = false;  // its own waves stay home
    game.Gm().GameStart();
    game.Seconds(0.5f);
    level->gateAreaDetector->SetDoorLife(1e9f);  // nobody breaks it during the run
    bow = PlayerManager::instance->currentplayer.get();
    launcher = bow->launchArrow.get();
    // The bow's own pool holds 500 of a kind; a sky of 1,000 needs more.
    std::vector<Ref<ArrowInfo>>& pool = launcher->ArrowList;
    for (size_t i = 0; pool.size() < size_t(arrows) * 2 && !pool.empty(); ++i) {
      ArrowInfo& from = *pool[i];
      ArrowInfo* copy = Instantiate(from, from.transform().position(), Quaternion::identity(), from.transform().parent());
      copy->gameObject().SetActive(false);
      pool.push_back(copy);
    }
    Transform* gate = &GameObject::Find("Gate")->transform();
    for (int i = 0; i < enemies; ++i)
      bench::SendEnemy(bench::kFootSoldiers[i % 5], {float(i % 20) * 2 - 19, 0, 30 + float(i / 20) * 2.5f}, gate);
    game.Seconds(0.5f);
  }

  // Up high and short: about two seconds aloft, landing well before the enemies.
  void Shoot(int n) {
    if (n <= 0) return;
    if (PlayerCamera* aim = Camera::main()->GetComponent<PlayerCamera>()) aim->xClamp = 35;
    bow->ArrowForce = 11;
    bow->ArrowRange = n;
    launcher->Launch();
  }
  int Flying() const {
    int n = 0;
    for (const Ref<ArrowInfo>& a : launcher->ArrowList) n += a && bench::InFlight(*a);
    return n;
  }
  // Tops the sky up towards `arrows`, a few arrows each frame.
  void KeepAloft(int arrows) {
    if (arrows > 0) Shoot(std::min(arrows - Flying(), arrows / 60 + 1));
  }
  [[gnu::noinline]] double TimedFrame() {  // a place of its own in profiles
    auto start = std::chrono::steady_clock::now();
    game.rt.Frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  // n timed frames, each added to `ms`; their total in milliseconds.
  double TimedFrames(int n, std::vector<double>& ms) {
    double total = 0;
    for (int f = 0; f < n; ++f) {
      ms.push_back(TimedFrame());
      total += ms.back();
    }
    return total;
  }
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(std::ceil(p * double(v.size())) - 1))];
}

void Report(benchmark::State& state, const std::vector<double>& ms) {
  state.counters["median_ms"] = Percentile(ms, 0.5);
  state.counters["p95_ms"] = Percentile(ms, 0.95);
  state.counters["max_ms"] = Percentile(ms, 1.0);
}

void BM_GameplayFrame(benchmark::State& state) {
  const int enemies = int(state.range(0)), arrows = int(state.range(1));
  Battle battle(enemies, arrows);
  for (int i = 0; i < 240; ++i) {  // the sky fills up
    battle.KeepAloft(arrows);
    battle.game.rt.Frame();
  }
  std::vector<double> ms;
  double flying = 0;
  for (auto _ : state) {
    battle.KeepAloft(arrows);
    double t = battle.TimedFrame();
    state.SetIterationTime(t / 1000);
    ms.push_back(t);
    flying += battle.Flying();
  }
  Report(state, ms);
  state.counters["arrows_in_flight"] = flying / double(ms.size());
  int walking = 0;
  for (GameObject* e : GameObject::FindGameObjectsWithTag("Enemy")) walking += e->name != "Dead";
  state.counters["enemies"] = walking;
}
BENCHMARK(BM_GameplayFrame)
    ->ArgsProduct({{0, 100, 400}, {0, 500, 1000}})
    ->ArgNames({"enemies", "arrows"})
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The ten frames after a volley of N arrows leaves from one point, five volleys, 100 enemies.
void BM_VolleyBurst(benchmark::State& state) {
  const int arrows = int(state.range(0));
  Battle battle(100, arrows);
  std::vector<double> ms;
  for (auto _ : state) {
    battle.Shoot(arrows);
    state.SetIterationTime(battle.TimedFrames(10, ms) / 1000);
    for (int f = 0; f < 240; ++f) battle.game.rt.Frame();  // they land and lie still
  }
  Report(state, ms);
  state.counters["p95_us_per_arrow"] = Percentile(ms, 0.95) * 1000 / arrows;
}
BENCHMARK(BM_VolleyBurst)->Arg(100)->Arg(500)->Arg(1000)->ArgName("arrows")->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The frames after `n` enemies in a crowd turn to ragdolls at once, as a blast among them does,
// until they have fallen, lain still and been taken away.
void BM_MassDeath(benchmark::State& state) {
  const int enemies = int(state.range(0));
  std::vector<double> ms;
  for (auto _ : state) {
    Battle battle(enemies, 0);
    std::vector<EnemyController*> crowd;
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Enemy"))
      if (EnemyController* e = g->GetComponent<EnemyController>(); e && !e->dead) crowd.push_back(e);
    for (EnemyController* e : crowd) e->EnemyDeath(false);
    state.SetIterationTime(battle.TimedFrames(360, ms) / 1000);
  }
  Report(state, ms);
}
BENCHMARK(BM_MassDeath)->Arg(100)->Arg(200)->ArgName("enemies")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
