#include "content/IndicatorBuilder.h"

#include "interface/OffScreenIndicator.h"
#include "platform/Scene.h"
#include "platform/Ui.h"

namespace wb {

namespace {

constexpr float kMarkerSize = 76;  // canvas units
constexpr int kSortingOrder = 3;   // over the play screen, under the dialogues and the coin counter

Image& Picture(GameObject* go, const char* sprite, float size) {
  go->AddComponent<RectTransform>().sizeDelta = {size, size};
  Image& image = go->AddComponent<Image>();
  image.sprite = Sprite{sprite, {size, size}};
  image.raycastTarget = false;  // a marker never takes a press meant for aiming
  return image;
}

// A pointer that turns towards its target, with what it points at drawn upright in its disc
// (the child named OffScreenIndicator::kUprightChild).
GameObject* MarkerTemplate(const char* name, const char* pointer, const char* icon) {
  GameObject* go = GameObject::Create(name);
  Picture(go, pointer, kMarkerSize);
  GameObject* inside = GameObject::Create(OffScreenIndicator::kUprightChild, &go->transform());
  Picture(inside, icon, kMarkerSize * 0.36f);
  inside->transform().SetLocalPosition({-0.08f * kMarkerSize, 0, 0});  // the disc's centre
  return go;
}

}  // namespace

OffScreenIndicator& IndicatorBuilder::Build() {
  GameObject* canvas = GameObject::Create("IndicatorCanvasParent");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>().sortingOrder = kSortingOrder;
  OffScreenIndicator& markers = GameObject::Create("OffScreenIndicator")->AddComponent<OffScreenIndicator>();
  markers.IndicatorCanvasParent = canvas;
  ScopedBuildTarget templates(Runtime::Current().templates());
  markers.IndicatorPrefab = MarkerTemplate("EnemyIndicator", "indicator", "skull");
  markers.TreasureBoxIndicatorPrefab = MarkerTemplate("TreasureBoxIndicator", "indicator_gold", "chest");
  return markers;
}

}  // namespace wb
