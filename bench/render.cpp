// Frame cost with and without drawing at 720 × 1280 in a window (under Xvfb: Mesa's software
// renderer). The real game: a gameplay level in play with 50 enemies of mixed kinds walking up
// the field and 200 arrows in flight with their trails, seen from the archer's stand; "headless"
// runs the same frames without drawing, so the rendering cost is the difference. A built-in
// battlefield of primitives (tests/desktop/TestScene.h) gives a figure that does not move with
// the content. Counters: draw calls, triangles and mesh instances of one frame. Needs a display.
// BM_LevelDrawnOnOneCore is the drawing's share of the phone budget (scripts/bench --one-core).
#include <benchmark/benchmark.h>

#include "bench/BenchWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "content/LevelCatalogue.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "core/UpdateManager.h"
#include "platform/Automation.h"
#include "platform/Effects.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/desktop/Desktop.h"
#include "player/ArrowInfo.h"
#include "player/LaunchArrow.h"
#include "player/PlayerCamera.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"
#include "bench/InFlight.h"
#include "tests/desktop/GameSession.h"
#include "tests/desktop/TestScene.h"

using namespace wb;
using namespace wb::testing_desktop;

namespace {

Desktop* SharedDesktop(std::string* error) {
  static std::unique_ptr<Desktop> desktop;
  static std::string why;
  static bool tried = false;
  if (!tried) {
    tried = true;
    DesktopOptions o;
    o.width = 720;
    o.height = 1280;
    o.vsync = false;
    o.title = "Wardlebow benchmark";
    desktop = Desktop::Open(o, &why);
  }
  if (error) *error = why;
  return desktop.get();
}

// The shared window, or null with the benchmark skipped and the reason given.
Desktop* DesktopOrSkip(benchmark::State& state) {
  Log::SetQuiet(true);
  std::string error;
  Desktop* desktop = SharedDesktop(&error);
  if (!desktop) state.SkipWithError(("no display: " + error).c_str());
  return desktop;
}

void Report(benchmark::State& state, Desktop& desktop) {
  const FrameStats& s = desktop.lastFrame();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = double(s.triangles);
  state.counters["instances"] = s.meshInstances;
  state.counters["particles"] = s.particles;
  state.SetLabel(desktop.rendererName());
}

// ---- the real game ----

struct Battle {
  GameSession game;
  int frame = 0;
  explicit Battle(Desktop& desktop) : game(desktop, 6, 6) {
    game.UntilMainMenu();
    game.input().Tap(game.ScreenCentre());
    game.UntilState(GameManager::GameState::GamePlay, 2);
    game.Seconds(1);
    // Fifty more enemies spread over the field, walking at the gate.
    Transform* gate = &GameObject::Find("Gate")->transform();
    for (int i = 0; i < 50; ++i)
      bench::SendEnemy(bench::kFootSoldiers[i % 5], {float(i % 10) * 3 - 13.5f, 0, 14 + float(i / 10) * 5}, gate);
    game.Seconds(0.5f);
    Volley();
  }
  // Two hundred arrows up and away: a few seconds aloft.
  void Volley() {
    PlayerController& pc = *PlayerManager::instance->currentplayer;
    if (PlayerCamera* aim = Camera::main()->GetComponent<PlayerCamera>()) aim->xClamp = 25;
    pc.ArrowForce = 30;
    pc.ArrowRange = 200;
    pc.launchArrow->Launch();
    game.Seconds(0.3f);
  }
  void Step(bool draw) {
    if (++frame % 150 == 0) Volley();
    game.Frame(draw);
  }
};

void BM_GameFrame(benchmark::State& state) {
  Desktop* desktop = DesktopOrSkip(state);
  if (!desktop) return;
  const bool draw = state.range(0) != 0;
  Battle battle(*desktop);
  for (auto _ : state) {
    battle.Step(draw);
    if (draw) desktop->Present();
  }
  if (draw) Report(state, *desktop);
  state.SetLabel(draw ? desktop->rendererName() : "headless");
  int enemies = 0;
  for (GameObject* e : GameObject::FindGameObjectsWithTag("Enemy")) enemies += e->name != "Dead";
  state.counters["enemies"] = enemies;
  state.counters["arrows_in_flight"] = bench::ArrowsInFlight();
}
BENCHMARK(BM_GameFrame)->Arg(0)->Arg(1)->ArgName("drawn")->Unit(benchmark::kMillisecond)->MinTime(3.0);

// ---- the phone budget, drawing included ----

// A shipped level played by the bot, as bench_phone plays it, with every sixth frame drawn and
// shown, timed in three parts: the game's frame (logic), the drawing up to the swap (submit: our
// renderer's work and the driver's vertex work, on this core with LP_NUM_THREADS=0) and the swap
// (pixels: Mesa's software renderer shading every pixel, which a phone's GPU does beside the CPU).
// budget_pct is logic + submit as a share of a 60 Hz frame, an upper bound for a phone's CPU.
void BM_LevelDrawnOnOneCore(benchmark::State& state, int level) {
  Desktop* desktop = DesktopOrSkip(state);
  if (!desktop) return;
  constexpr double kFrameMs = 1000.0 / 60.0;
  constexpr int kEvery = 6, kFrames = 1800;  // 30 s of play
  GameSession game(*desktop, level, level);
  game.UntilMainMenu();
  game.rt().Service<AutomationHooks>().StartAutoplay();
  game.Seconds(2);
  std::vector<double> logic, submit, pixels;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    for (int i = 0; i < kFrames; ++i) {
      const auto start = Clock::now();
      game.Frame();
      logic.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      if (i % kEvery) continue;
      const auto drawStart = Clock::now();
      desktop->DrawFrame(game.rt());
      const auto submitted = Clock::now();
      desktop->Present();
      submit.push_back(std::chrono::duration<double, std::milli>(submitted - drawStart).count());
      pixels.push_back(std::chrono::duration<double, std::milli>(Clock::now() - submitted).count());
    }
  }
  auto mean = [](const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / double(v.size());
  };
  auto p95 = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(std::ceil(0.95 * double(v.size())) - 1))];
  };
  state.counters["logic_mean_ms"] = mean(logic);
  state.counters["submit_mean_ms"] = mean(submit);
  state.counters["submit_p95_ms"] = p95(submit);
  state.counters["pixels_mean_ms"] = mean(pixels);
  state.counters["budget_pct"] = 100 * (mean(logic) + mean(submit)) / kFrameMs;
  Report(state, *desktop);
}

// The first level after the tutorial, the heaviest headless one (15) and the last.
const int kDrawnLevels = [] {
  const LevelCatalogue cat = LevelCatalogue::Load(LevelCatalogue::DefaultDirectory());
  const int last = int(cat.Levels.size());
  for (int level : {2, 15, last}) {
    if (level < 1 || level > last) continue;
    benchmark::RegisterBenchmark(
        ("BM_LevelDrawnOnOneCore/" + std::to_string(level) + "/" + cat.Levels[size_t(level - 1)].name).c_str(),
        [level](benchmark::State& s) { BM_LevelDrawnOnOneCore(s, level); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return 0;
}();

// ---- the built-in battlefield ----

struct Field {
  Runtime rt;
  TestScene scene;
  int frame = 0;
  Field() : scene(BuildTestScene(50, 200)) { Animate(rt, scene, 30); }
  void Step() {
    // Effects go off again every second, as hits keep coming in a battle.
    if (++frame % 60 == 0)
      for (ParticleSystem* ps : RenderWorld::Of(rt.activeScene())->particleSystems()) ps->Play();
    // Arrows keep flying and enemies keep coming: put back the ones that went past.
    for (GameObject* a : scene.arrows) {
      Transform& t = a->transform();
      if (t.position().z > 60) t.SetPosition(t.position() - t.forward() * 50.0f);
    }
    for (GameObject* e : scene.enemies) {
      Transform& t = e->transform();
      if (t.position().z < 3) t.SetPosition(t.position() + Vector3{0, 0, 40});
    }
    Animate(rt, scene, 1);
  }
};

void BM_PrimitiveFieldFrame(benchmark::State& state) {
  Log::SetQuiet(true);
  std::string error;
  Desktop* desktop = SharedDesktop(&error);
  const bool draw = state.range(0) != 0;
  if (draw && !desktop) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  Field field;
  for (auto _ : state) {
    if (draw) desktop->PumpEvents(field.rt);
    field.Step();
    if (draw) {
      desktop->DrawFrame(field.rt);
      desktop->Present();
    }
  }
  if (draw) Report(state, *desktop);
  else state.SetLabel("headless");
}
BENCHMARK(BM_PrimitiveFieldFrame)->Arg(0)->Arg(1)->ArgName("drawn")->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
