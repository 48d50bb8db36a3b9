// Per-frame costs of the interface: the layout pass (run twice a frame), the draw list the
// renderer takes, and routing a press, over a gameplay scene's worth of widgets.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Ui.h"

using namespace wb;

namespace {

// Four canvases with ten dialogues each; a dialogue holds a row of eight buttons, each with an
// image and a label, and a few texts: about 1000 objects, most of them hidden as in play.
void BuildHud() {
  for (int c = 0; c < 4; ++c) {
    GameObject* cg = GameObject::Create("Canvas" + std::to_string(c));
    cg->AddComponent<RectTransform>();
    cg->AddComponent<Canvas>().sortingOrder = c;
    for (int d = 0; d < 10; ++d) {
      GameObject* dialogue = GameObject::Create("Dialogue", &cg->transform());
      RectTransform& dr = dialogue->AddComponent<RectTransform>();
      dr.anchorMin = {0, 0};
      dr.anchorMax = {1, 1};
      dr.sizeDelta = {-40, -40};
      dialogue->AddComponent<Image>();
      dialogue->AddComponent<HorizontalLayoutGroup>().spacing = 4;
      for (int b = 0; b < 8; ++b) {
        GameObject* button = GameObject::Create("Button", &dialogue->transform());
        button->AddComponent<RectTransform>().sizeDelta = {80, 80};
        button->AddComponent<Image>();
        button->AddComponent<Button>();
        GameObject* label = GameObject::Create("Label", &button->transform());
        label->AddComponent<RectTransform>();
        label->AddComponent<Text>().text = "99";
      }
      for (int t = 0; t < 4; ++t) {
        GameObject* text = GameObject::Create("Text", &dialogue->transform());
        text->AddComponent<RectTransform>().anchorMin = {0, 0};
        text->AddComponent<Text>().text = "Level 12";
      }
      if (d > 1) dialogue->SetActive(false);
    }
  }
}

void BM_UiLayoutPass(benchmark::State& state) {
  Runtime rt;
  BuildHud();
  rt.Frame();
  UiSystem& ui = UiSystem::Get();
  for (auto _ : state) ui.UpdateLayout();
}
BENCHMARK(BM_UiLayoutPass);

void BM_UiDrawList(benchmark::State& state) {
  Runtime rt;
  BuildHud();
  rt.Frame();
  std::vector<UiDrawItem> list;
  for (auto _ : state) {
    UiSystem::Get().CollectDrawList(list);
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["items"] = double(list.size());
}
BENCHMARK(BM_UiDrawList);

// A frame whose pointer goes down: input latch, layout and the raycast that routes the press.
void BM_UiFrameWithAPress(benchmark::State& state) {
  Runtime rt;
  BuildHud();
  rt.Frame();
  ScriptedInput& in = InputService::Get().script();
  for (auto _ : state) {
    in.Tap({360, 640});
    rt.Frames(2);
  }
}
BENCHMARK(BM_UiFrameWithAPress);

}  // namespace
