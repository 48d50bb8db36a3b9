// Frame cost of the off-screen markers: 40 enemies around the player, most of them out of
// view, the view turning a little every frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "content/IndicatorBuilder.h"
#include "interface/OffScreenIndicator.h"
#include "platform/Effects.h"
#include "platform/Scene.h"

using namespace wb;

namespace {

void BM_OffScreenMarkers40(benchmark::State& state) {
  Runtime rt;
  Camera& cam = GameObject::Create("Camera")->AddComponent<Camera>();
  OffScreenIndicator& markers = IndicatorBuilder::Build();
  markers.mainCamera = &cam;
  for (int i = 0; i < 40; ++i) {
    const float a = float(i) / 40 * 6.2831853f;
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->transform().SetPosition({30 * std::sin(a), 0, 30 * std::cos(a)});
    markers.AddTargets(enemy);
  }
  rt.Frame();
  float yaw = 0;
  for (auto _ : state) {
    yaw += 0.5f;
    cam.transform().SetEulerAngles({0, yaw, 0});
    markers.LateUpdate();
  }
}
BENCHMARK(BM_OffScreenMarkers40);

}  // namespace
