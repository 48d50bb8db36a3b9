// The frame budget on a phone-class core: every shipped level played by the bot, headless, for
// half a minute of game time, each frame timed. Run it on one core (scripts/bench --one-core
// pins it with taskset) to read the share of a 60 Hz frame (16.7 ms) the game's own work takes;
// a phone core is some 3-5x slower than this machine's, so a level under 25 % here stays under
// a whole frame there. The drawing is not in it (a headless run draws nothing).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "content/LevelCatalogue.h"
#include "fixtures/GameScene.h"
#include "platform/Automation.h"

using namespace wb;

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kWarmFrames = 120, kTimedFrames = 1800;  // 2 s to start, then 30 s of play

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(std::ceil(p * double(v.size())) - 1))];
}

void BM_LevelOnOneCore(benchmark::State& state, int level) {
  test::GameScene game;
  game.Play(level, level);
  game.rt.Service<AutomationHooks>().StartAutoplay();
  for (int i = 0; i < kWarmFrames; ++i) game.rt.Frame();
  std::vector<double> ms;
  for (auto _ : state) {
    for (int i = 0; i < kTimedFrames; ++i) {
      auto start = std::chrono::steady_clock::now();
      game.rt.Frame();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  }
  double sum = 0;
  for (double m : ms) sum += m;
  state.counters["mean_ms"] = sum / double(ms.size());
  state.counters["p95_ms"] = Percentile(ms, 0.95);
  state.counters["max_ms"] = Percentile(ms, 1.0);
  state.counters["budget_mean_pct"] = 100 * sum / double(ms.size()) / kFrameMs;
  state.counters["budget_p95_pct"] = 100 * Percentile(ms, 0.95) / kFrameMs;
}

const int kRegistered = [] {
  const LevelCatalogue cat = LevelCatalogue::Load(LevelCatalogue::DefaultDirectory());
  for (size_t i = 0; i < cat.Levels.size(); ++i) {
    const int level = int(i) + 1;
    benchmark::RegisterBenchmark(("BM_LevelOnOneCore/" + std::to_string(level) + "/" + cat.Levels[i].name).c_str(),
                                 [level](benchmark::State& s) { BM_LevelOnOneCore(s, level); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return 0;
}();

}  // namespace
