// Frame cost with and without drawing, at 720 × 1280 in a window (under Xvfb: Mesa's software
// renderer): a battlefield with 50 enemies walking and 200 arrows in flight with trails,
// particles going off, the aiming line and the shadow map. Counters give the draw calls, the
// triangles and the mesh instances of one frame. Needs a display; skipped without one.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Log.h"
#include "platform/Effects.h"
#include "platform/Scene.h"
#include "platform/desktop/Desktop.h"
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

struct Battle {
  Runtime rt;
  TestScene scene;
  Battle() : scene(BuildTestScene(50, 200)) {
    // Arrows keep flying: put back the ones that went past the field.
    Animate(rt, scene, 30);
  }
  int frame = 0;
  void Step() {
    // Effects go off again every second, as hits keep coming in a battle.
    if (++frame % 60 == 0)
      for (ParticleSystem* ps : RenderWorld::Of(rt.activeScene())->particleSystems()) ps->Play();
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

void BM_HeadlessFrame(benchmark::State& state) {
  Log::SetQuiet(true);
  Battle battle;
  for (auto _ : state) battle.Step();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond);

void BM_RenderedFrame(benchmark::State& state) {
  Log::SetQuiet(true);
  std::string error;
  Desktop* desktop = SharedDesktop(&error);
  if (!desktop) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  Battle battle;
  for (auto _ : state) {
    desktop->PumpEvents(battle.rt);
    battle.Step();
    desktop->DrawFrame(battle.rt);
    desktop->Present();
  }
  const FrameStats& s = desktop->lastFrame();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = double(s.triangles);
  state.counters["instances"] = s.meshInstances;
  state.counters["particles"] = s.particles;
  state.SetLabel(desktop->rendererName());
}
BENCHMARK(BM_RenderedFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
