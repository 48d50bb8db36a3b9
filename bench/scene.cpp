// Scene runtime costs: copying pooled-arrow templates and one frame of per-frame callbacks.
#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/Scene.h"

using namespace wb;

namespace {

// Holds object references beside plain values, so copying a template involves both kinds of field.
class ArrowPart : public Component {
  WB_COMPONENT(ArrowPart)
 public:
  Ref<Transform> tip;
  Ref<GameObject> owner;
  float damage = 1, life = 10;
  Vector3 velocity;
};

class Ticker : public Component {
  WB_COMPONENT(Ticker)
 public:
  float value = 0;
  // The body is one addition, which leaves the frame figure mostly the cost of reaching each
  // callback.
  void Update() override { value += 1.0f; }
};

// An arrow-sized template: 5 objects, 6 components besides their transforms.
GameObject* MakeArrowTemplate(Runtime& rt) {
  // Stays in scope until the return, so it spans every Create below.
  ScopedBuildTarget t(rt.templates());
  GameObject* root = GameObject::Create("Arrow");
  GameObject* shaft = GameObject::Create("Shaft", &root->transform());
  GameObject* tip = GameObject::Create("Tip", &shaft->transform());
  GameObject* fl = GameObject::Create("FletchL", &shaft->transform());
  GameObject* fr = GameObject::Create("FletchR", &shaft->transform());
  for (GameObject* g : {root, shaft, tip, fl, fr}) {
    ArrowPart& p = g->AddComponent<ArrowPart>();
    p.tip = &tip->transform();
    p.owner = root;
  }
  // Sixth part: the loop added one to each of the five objects. This one keeps its default tip and
  // owner.
  root->AddComponent<ArrowPart>();
  root->SetActive(false);
  return root;
}
}  // namespace


static void BM_Instantiate3500ArrowCopies(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh runtime each iteration keeps earlier copies from piling up; making it and the
    // template is untimed.
    auto rt = std::make_unique<Runtime>();
    GameObject* tmpl = MakeArrowTemplate(*rt);
    state.ResumeTiming();
    for (int i = 0; i < 3500; ++i) benchmark::DoNotOptimize(Instantiate(*tmpl));
    state.PauseTiming();
    // Tears down the runtime with the clock stopped, so the figure covers copying alone.
    rt.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate3500ArrowCopies)->Unit(benchmark::kMillisecond);

static void BM_FrameWith10000Updates(benchmark::State& state) {
  Runtime rt;
  // 2,000 objects with 5 tickers each give the 10,000 updates.
  for (int i = 0; i < 2000; ++i) {
    GameObject* g = GameObject::Create("ticker");
    for (int k = 0; k < 5; ++k) g->AddComponent<Ticker>();
  }
  rt.Frames(3);
  // Read after the warm-up frames, so set-up allocations stay out of the count.
  long before = bench::allocations.load();
  long frames = 0;
  for (auto _ : state) {
    rt.Frame();
    ++frames;
  }
  // An average: 50 allocations over 100 frames would show as 0.5.
  state.counters["allocs_per_frame"] = double(bench::allocations.load() - before) / double(frames);
}
BENCHMARK(BM_FrameWith10000Updates)->Unit(benchmark::kMicrosecond);
