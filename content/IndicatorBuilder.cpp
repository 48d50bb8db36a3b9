#include "content/IndicatorBuilder.h"

#include "interface/OffScreenIndicator.h"
#include "platform/Scene.h"
#include "platform/Ui.h"

namespace wb {

namespace {

constexpr float kMarkerSize = 76;  // canvas units
constexpr int kSortingOrder = 3;   // over the play screen, under the dialogues and the coin counter

GameObject* MarkerTemplate(const char* name, const char* sprite) {
  GameObject* go = GameObject::Create(name);
  RectTransform& rect = go->AddComponent<RectTransform>();
  rect.sizeDelta = {kMarkerSize, kMarkerSize};
  Image& image = go->AddComponent<Image>();
  image.sprite = Sprite{sprite, {kMarkerSize, kMarkerSize}};
  image.raycastTarget = false;  // a marker never takes a press meant for aiming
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
  markers.IndicatorPrefab = MarkerTemplate("EnemyIndicator", "indicator_enemy");
  markers.TreasureBoxIndicatorPrefab = MarkerTemplate("TreasureBoxIndicator", "indicator_treasure");
  return markers;
}

}  // namespace wb
