/*
 * Points at targets outside the view with markers along the screen's edge. Enemies and treasure
 * boxes have separate lists and prefabs but share Create, Draw and Remove. Adding a target makes
 * its marker hidden; LateUpdate then shows, turns and places it, or hides it once the target is in
 * view. Sizes are kept as distances from the screen's centre and measured again when the window
 * changes.
 */
#include "interface/OffScreenIndicator.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/Effects.h"
#include "platform/Screen.h"
#include "platform/Ui.h"

namespace wb {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}

void OffScreenIndicator::Start() {
  if (GameManager* gm = GameManager::instance) mainCamera = gm->cam;
  MeasureScreen();
}

void OffScreenIndicator::MeasureScreen() {
  screenCentre = OffScreenKit::ScreenCentre();
  screenBounds = OffScreenKit::ScreenBounds(screenBoundOffset);
}

void OffScreenIndicator::LateUpdate() {
  if (!mainCamera) return;
  // Markers are for aiming: off in the menu and on the end screens, which they would cover.
  GameManager* gm = GameManager::instance;
  // Without a GameManager the markers count as in play.
  const bool playing = !gm || gm->IsGamePlayState();
  if (IndicatorCanvasParent && IndicatorCanvasParent->activeSelf() != playing) IndicatorCanvasParent->SetActive(playing);
  if (!playing) return;
  // A desktop window can change shape (full screen, resizing); the markers follow it.
  if (float(Screen::width()) != screenCentre.x * 2 || float(Screen::height()) != screenCentre.y * 2) MeasureScreen();
  const Vector3 bounds = BoundsClearOfBars();
  Draw(targets, bounds);
  Draw(TreasureBoxtargets, bounds);
}

// Shrinks the vertical bound so that markers stay off the bars in clearOf. The result is a
// half-height from the centre, so one number serves top and bottom.
Vector3 OffScreenIndicator::BoundsClearOfBars() const {
  Vector3 bounds = screenBounds;
  float half = 0;  // of a marker on the screen, whichever way it turns
  if (IndicatorPrefab && IndicatorCanvasParent)
    if (const RectTransform* rect = IndicatorPrefab->GetComponent<RectTransform>())
      if (Canvas* canvas = IndicatorCanvasParent->GetComponent<Canvas>())
        half = 0.5f * std::max(rect->sizeDelta.x, rect->sizeDelta.y) * canvas->scaleFactor();
  for (const Ref<GameObject>& bar : clearOf) {
    if (!bar || !bar->activeInHierarchy()) continue;
    const RectTransform* rect = bar->GetComponent<RectTransform>();
    if (!rect) continue;
    const Rect r = rect->screenRect();
    // Free distance between the centre and the bar's near edge. With the centre at 500, a top bar
    // starting at 880 leaves 380; less a half size of 60, the bound is at most 320. A bar across
    // the centre gives a negative number, which the lower limit below replaces.
    const float room = r.yMin() >= screenCentre.y ? r.yMin() - screenCentre.y : screenCentre.y - r.yMax();
    bounds.y = std::min(bounds.y, room - half);
  }
  // A bar reaching past the middle leaves no room to give: keep the markers on a sensible band.
  bounds.y = std::max(bounds.y, screenBounds.y * 0.5f);
  return bounds;
}

void OffScreenIndicator::Draw(std::vector<IndicatorInformation>& list, Vector3 bounds) {
  const Camera& camera = *mainCamera;
  for (IndicatorInformation& entry : list) {
    indicator = entry.Indicator;
    if (!indicator) continue;
    // The entry stays in the list until it is removed; its marker is just kept hidden.
    if (!entry.target) {  // gone without being removed: nothing left to point at
      if (indicator->activeSelf()) indicator->SetActive(false);
      continue;
    }
    const Vector3 screen = camera.WorldToScreenPoint(entry.target->transform().position());
    // Twice the centre is the screen's width and height.
    if (OffScreenKit::IsVisible(screen, screenCentre.x * 2, screenCentre.y * 2)) {
      if (indicator->activeSelf()) indicator->SetActive(false);
      continue;
    }
    const OffScreenKit::EdgePlacement edge = OffScreenKit::EdgePositionAndAngle(screen, screenCentre, bounds);
    if (!indicator->activeSelf()) indicator->SetActive(true);
    Transform& t = indicator->transform();
    t.SetEulerAngles({0, 0, edge.angle * kDegreesPerRadian});
    t.SetPosition({edge.position.x, edge.position.y, 0});
    // The marker's turn carries its children along; resetting this one's world rotation keeps its
    // picture upright.
    if (Transform* icon = t.Find(kUprightChild)) icon->SetRotation(Quaternion::identity());
  }
}

// Returns null without a prefab. The entry is still added then, and Draw passes over it.
GameObject* OffScreenIndicator::Create(const Ref<GameObject>& prefab) {
  if (!prefab) return nullptr;
  Transform* parent = IndicatorCanvasParent ? &IndicatorCanvasParent->transform() : nullptr;
  GameObject* marker = Instantiate(*prefab, parent);
  if (!marker) return nullptr;
  Transform& t = marker->transform();
  // Clears whatever placement the prefab carries, so that markers start alike under the canvas.
  t.SetLocalPosition(Vector3::zero());
  t.SetLocalEulerAngles(Vector3::zero());
  t.SetLocalScale(Vector3::one());
  marker->SetActive(false);
  ++IndicatorCount;
  return marker;
}

GameObject* OffScreenIndicator::CreateIndicator() { return Create(IndicatorPrefab); }
GameObject* OffScreenIndicator::CreateTreasureBoxIndicator() { return Create(TreasureBoxIndicatorPrefab); }

void OffScreenIndicator::AddTargets(GameObject* obj) {
  if (!obj) return;
  // Read before the marker is made, because Create raises the count: at a count of 2 the entry
  // gets index 2 and the count becomes 3. Both lists draw on this one counter, and Remove does not
  // lower it.
  const int index = IndicatorCount;
  targets.push_back({obj, index, CreateIndicator()});
}

void OffScreenIndicator::AddTreasureBoxTargets(GameObject* obj) {
  if (!obj) return;
  const int index = IndicatorCount;
  TreasureBoxtargets.push_back({obj, index, CreateTreasureBoxIndicator()});
}

void OffScreenIndicator::Remove(std::vector<IndicatorInformation>& list, GameObject* obj) {
  int last = -1;
  for (int i = 0; i < int(list.size()); ++i) {
    if (list[size_t(i)].target.get() != obj) continue;
    if (list[size_t(i)].Indicator) list[size_t(i)].Indicator->SetActive(false);
    last = i;
  }
  // Erased after the loop, so the indices stay valid while it runs. The marker object is switched
  // off, not destroyed.
  if (last >= 0) list.erase(list.begin() + last);
}

void OffScreenIndicator::RemoveTargets(GameObject* obj) { Remove(targets, obj); }
void OffScreenIndicator::RemoveTreasureBoxTargets(GameObject* obj) { Remove(TreasureBoxtargets, obj); }

}  // namespace wb
