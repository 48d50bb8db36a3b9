#pragma once
// OffScreenIndicator: a marker at the screen edge for every living enemy and every unopened
// treasure box the view does not show, pointing towards it. A marker hides while its target is
// on screen and goes for good when the enemy dies or the treasure is opened (markers are hidden,
// never destroyed). Enemies and treasure boxes use two marker templates.

#include <vector>

#include "platform/Math.h"
#include "platform/Scene.h"

namespace wb {

class Camera;

class OffScreenIndicator : public Component {
  WB_COMPONENT(OffScreenIndicator)
 public:
  struct IndicatorInformation {
    Ref<GameObject> target;
    int IndicatorIndex = 0;  // IndicatorCount when it was added
    Ref<GameObject> Indicator;
  };

  static constexpr const char* kUprightChild = "Icon";  // a marker's child kept upright as it turns

  static inline Ref<OffScreenIndicator> instance;

  float screenBoundOffset = 0.9f;  // fraction of the half screen at which markers sit
  // Bars of the play screen (the top bar, the gate's life) the markers keep clear of: above or
  // below one, the marker rectangle's height gives way so a marker never covers the title, the
  // coins or the gate's life.
  std::vector<Ref<GameObject>> clearOf;
  Ref<Camera> mainCamera;
  Vector3 screenCentre;
  Vector3 screenBounds;
  std::vector<IndicatorInformation> targets;
  std::vector<IndicatorInformation> TreasureBoxtargets;
  Ref<GameObject> IndicatorPrefab;
  Ref<GameObject> TreasureBoxIndicatorPrefab;
  int IndicatorCount = 0;
  Ref<GameObject> IndicatorCanvasParent;
  Ref<GameObject> indicator;  // the marker being updated

  void Awake() override { instance = this; }
  void Start() override;       // the camera and the screen geometry
  void LateUpdate() override;  // after every other per-frame step: place the markers

  void AddTargets(GameObject* obj);
  void AddTreasureBoxTargets(GameObject* obj);
  void RemoveTargets(GameObject* obj);
  void RemoveTreasureBoxTargets(GameObject* obj);
  GameObject* CreateIndicator();
  GameObject* CreateTreasureBoxIndicator();

 private:
  void MeasureScreen();
  GameObject* Create(const Ref<GameObject>& prefab);
  void Draw(std::vector<IndicatorInformation>& list, Vector3 bounds);
  Vector3 BoundsClearOfBars() const;
  static void Remove(std::vector<IndicatorInformation>& list, GameObject* obj);
};

}  // namespace wb
