// The player's per-frame and start-up costs: a frame with a sky full of arrows (the arrows' flight
// update through the scheduler, the physics steps that move them, their trails) and building the
// seven arrow pools when the gameplay scene starts.
#include <benchmark/benchmark.h>

#include "bench/BenchWorld.h"

#include "content/ArrowTemplates.h"
#include "content/PlayerRig.h"
#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/UpdateManager.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Storage.h"
#include "player/ArrowSkinManager.h"
#include "player/LaunchArrow.h"
#include "player/PlayerCamera.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"
#include "player/StickToGround.h"

using namespace wb;

namespace {

struct Field {
  Runtime rt;
  PrefsStore store;
  PlayerRig::Parts parts;
  UpdateManager* um = nullptr;

  explicit Field(int pool) {
    PrefsStore::SetCurrent(&store);
    Log::SetQuiet(true);
    GameObject::Create("GameKeys")->AddComponent<GameKeys>();
    GameObject::Create("GameManager")->AddComponent<GameManager>().SetGamePlayState();
    um = &GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<GroundCollider>();
    ground->AddComponent<StickToGround>();
    parts = PlayerRig::Build(nullptr, pool);
    parts.manager->transform().SetPosition({0, 6.5f, -2.5f});
    rt.Frames(100);  // past the first reload
  }
  ~Field() {
    PrefsStore::SetCurrent(nullptr);
    Log::SetQuiet(false);
  }
  // A volley of n arrows at the top of the pitch range, fanned and fast: several seconds aloft.
  void Volley(int n) { bench::Volley(parts, rt, n); }
  int Flying() const {
    int n = 0;
    for (const Ref<ArrowInfo>& a : parts.launcher->ArrowList) n += a->Allow && a->gameObject().activeInHierarchy();
    return n;
  }
};

// One whole frame with 300 arrows in flight: input, physics, the scheduler's arrow pass, trails.
void BM_FrameWith300ArrowsInFlight(benchmark::State& state) {
  Field f(300);  // each fresh volley takes the same 300 again
  f.Volley(300);
  int frames = 0;
  for (auto _ : state) {
    if (++frames % 120 == 0) {  // before they come down, throw a fresh volley
      state.PauseTiming();
      f.Volley(300);
      state.ResumeTiming();
    }
    f.rt.Frame();
  }
  state.counters["flying"] = f.Flying();
}
BENCHMARK(BM_FrameWith300ArrowsInFlight)->Unit(benchmark::kMicrosecond);

// The scheduler's arrow pass alone: every flying arrow turned along its velocity.
void BM_ArrowPass300(benchmark::State& state) {
  Field f(300);
  f.Volley(300);
  for (auto _ : state) f.um->_arrows.Tick();
  state.counters["registered"] = double(f.um->_arrows.size());
}
BENCHMARK(BM_ArrowPass300)->Unit(benchmark::kMicrosecond);

// Seven pools of 500 arrows made as the scene starts (the templates exist already).
void BM_BuildSevenPools(benchmark::State& state) {
  Runtime rt;
  PrefsStore store;
  PrefsStore::SetCurrent(&store);
  std::vector<ArrowInfo*> templates = ArrowTemplates::Build();
  for (auto _ : state) {
    GameObject* go = GameObject::Create("ArrowSkinManager");
    go->SetActive(false);
    ArrowSkinManager& skins = go->AddComponent<ArrowSkinManager>();
    for (ArrowInfo* t : templates) skins.ArrowsPrefab.push_back(t);
    go->SetActive(true);  // wakes: the pools are made here
    benchmark::DoNotOptimize(skins.arrowsList.data());
    state.PauseTiming();
    Destroy(go);
    rt.Frame();
    state.ResumeTiming();
  }
  PrefsStore::SetCurrent(nullptr);
}
BENCHMARK(BM_BuildSevenPools)->Unit(benchmark::kMillisecond);

}  // namespace
