// Tween service cost: stepping a frame's worth of running tweens, making and finishing them, and
// the by-id scan. "allocs/step" counts heap allocations during steps (should be 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/Scene.h"
#include "platform/Tween.h"

namespace {
std::atomic<long> g_allocs{0};
}  // namespace

// Counting replacements of the global allocation functions; kept out of line so the compiler
// does not pair an inlined free() with some other operator new.
[[gnu::noinline]] void* operator new(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t n) { return operator new(n); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace wb {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Steps the service alone, so the figure is the tweens' cost and not the frame loop's.
void StepAndReport(benchmark::State& state, TweenService& service) {
  for (int i = 0; i < 10; ++i) service.OnPhase(FramePhase::Tweens, kDt);  // warm
  long before = g_allocs.load();
  for (int i = 0; i < 100; ++i) service.OnPhase(FramePhase::Tweens, kDt);
  state.counters["allocs/step"] = double(g_allocs.load() - before) / 100.0;
  for (auto _ : state) service.OnPhase(FramePhase::Tweens, kDt);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StepTransformTweens(benchmark::State& state) {
  Runtime rt;
  for (int i = 0; i < state.range(0); ++i) {
    Transform& t = GameObject::Create("t")->transform();
    switch (i % 4) {
      case 0: Tweens::LocalMove(t, {float(i), 1, 0}, 1.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo); break;
      case 1: Tweens::Scale(t, 1.1f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo); break;
      case 2: Tweens::LocalRotate(t, {0, 0, -180}, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental); break;
      case 3: Tweens::Move(t, {0, float(i), 2}, 2).SetEase(Ease::OutBounce).SetLoops(-1); break;
    }
  }
  StepAndReport(state, TweenService::Get());
}
BENCHMARK(BM_StepTransformTweens)->Arg(2000);

void BM_StepValueTweens(benchmark::State& state) {
  Runtime rt;
  std::vector<float> sinks(size_t(state.range(0)));
  for (size_t i = 0; i < sinks.size(); ++i)
    Tweens::Value(0, 100, 1, [&sinks, i](float v) { sinks[i] = v; }).SetEase(Ease::Linear).SetLoops(-1).OnUpdate([] {});
  StepAndReport(state, TweenService::Get());
  benchmark::DoNotOptimize(sinks.data());
}
BENCHMARK(BM_StepValueTweens)->Arg(2000);

// The whole frame with 2,000 tweens on screen (frame loop, physics steps and all).
void BM_FrameWithTweens(benchmark::State& state) {
  Runtime rt;
  for (int i = 0; i < state.range(0); ++i)
    Tweens::LocalMove(GameObject::Create("t")->transform(), {1, 2, 3}, 1).SetLoops(-1, LoopType::Yoyo);
  for (auto _ : state) rt.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithTweens)->Arg(2000);

// Making tweens and letting them finish: 2,000 zero-length tweens made and completed per step.
void BM_MakeAndFinish(benchmark::State& state) {
  Runtime rt;
  Transform& t = GameObject::Create("t")->transform();
  TweenService& service = TweenService::Get();
  int done = 0;
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i) Tweens::LocalMove(t, {1, 0, 0}, 0).SetId(i).OnComplete([&done] { ++done; });
    service.OnPhase(FramePhase::Tweens, kDt);
  }
  benchmark::DoNotOptimize(done);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MakeAndFinish)->Arg(2000);

// Pause-then-play by id among 2,000 live tweens: two scans.
void BM_PausePlayById(benchmark::State& state) {
  Runtime rt;
  for (int i = 0; i < state.range(0); ++i) Tweens::Value(0, 1, 10, [](float) {}).SetId(i % 50);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Tweens::Pause(14));
    benchmark::DoNotOptimize(Tweens::Play(14));
  }
}
BENCHMARK(BM_PausePlayById)->Arg(2000);

}  // namespace
}  // namespace wb
