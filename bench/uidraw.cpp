// Per-frame cost of turning the interface into triangles (UiMesh::Build: layout, draw list,
// panels, icons and glyphs) over a busy screen, and the cost of laying out one text when it
// changes (line breaks and best fit), which the mesh otherwise caches.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Scene.h"
#include "platform/Ui.h"
#include "platform/UiDraw.h"

using namespace wb;

namespace {

GameObject* Widget(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform& r = go->AddComponent<RectTransform>();
  r.sizeDelta = size;
  r.SetAnchoredPosition(pos);
  return go;
}

// A score screen's worth on show: 6 rows of caption and counter, 12 buttons with labels, 12
// icons, 3 filled bars; about 60 widgets and 400 letters.
void BuildScreen() {
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  Transform* c = &root->transform();
  Widget("Dim", c, {0, 0}, {720, 1280})->AddComponent<Image>().color = {0, 0, 0, 0.6f};
  for (int i = 0; i < 6; ++i) {
    Text& caption = Widget("Caption", c, {-120, 400 - 70 * float(i)}, {320, 56})->AddComponent<Text>();
    caption.text = "Head-shot coins";
    caption.fontSize = 32;
    Text& count = Widget("Count", c, {180, 400 - 70 * float(i)}, {200, 56})->AddComponent<Text>();
    count.text = std::to_string(1000 + 37 * i);
    count.fontSize = 36;
    count.color = Color::white();
  }
  const char* icons[] = {"coin", "heart", "gate_icon", "bow_3", "arrow_fire", "lock", "play", "retry", "ad_icon", "star", "gear", "chest"};
  for (int i = 0; i < 12; ++i) {
    GameObject* b = Widget("Button", c, {-250 + 100 * float(i % 6), -300 - 120 * float(i / 6)}, {90, 100});
    Image& face = b->AddComponent<Image>();
    b->AddComponent<Button>().targetGraphic = &face;
    Text& label = Widget("Label", &b->transform(), {0, -30}, {90, 40})->AddComponent<Text>();
    label.text = "LVL " + std::to_string(i);
    label.resizeTextForBestFit = true;
    label.color = Color::white();
    Widget("Icon", &b->transform(), {0, 15}, {56, 56})->AddComponent<Image>().sprite = Sprite{icons[i], {}};
  }
  for (int i = 0; i < 3; ++i) {
    Image& bar = Widget("Bar", c, {0, -550 - 40 * float(i)}, {500, 30})->AddComponent<Image>();
    bar.type = Image::Type::Filled;
    bar.fillMethod = i == 2 ? Image::FillMethod::Radial360 : Image::FillMethod::Horizontal;
    bar.SetFillAmount(0.6f);
  }
}

void BM_UiMeshBuild(benchmark::State& state) {
  Runtime rt;
  BuildScreen();
  rt.Frame();
  UiMesh mesh;
  mesh.Build(rt);  // icons painted and glyphs packed once, as on the first frame
  for (auto _ : state) {
    mesh.Build(rt);
    benchmark::DoNotOptimize(mesh.vertices().data());
  }
  state.counters["vertices"] = double(mesh.vertices().size());
  state.counters["glyphs"] = mesh.glyphs();
}
BENCHMARK(BM_UiMeshBuild)->Unit(benchmark::kMicrosecond);

void BM_TextLayoutBestFit(benchmark::State& state) {
  const Font* font = Font::Default();
  if (!font) {
    state.SkipWithError("no interface font");
    return;
  }
  TextStyle style;
  style.bestFit = true;
  style.minSize = 10;
  style.maxSize = 60;
  style.alignment = TextAnchor::MiddleCenter;
  for (auto _ : state) {
    TextLayoutResult r = TextLayout::Layout(*font, "Watch a video to skip this level and keep your coins", style, Rect(-230, -50, 460, 100));
    benchmark::DoNotOptimize(r.glyphs.data());
  }
}
BENCHMARK(BM_TextLayoutBestFit)->Unit(benchmark::kMicrosecond);

}  // namespace
