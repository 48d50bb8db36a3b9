/*
 * Decides once a frame whether the game should be paused, from the play state, the Escape key and
 * the settings dialogue. Pause and Resume do the switching: they set the time scale and the
 * overlay, and do nothing if the state is already right. bySettings_ remembers who paused, so that
 * closing the dialogue lifts just its own pause.
 */
#include "interface/GamePause.h"

#include "core/GameManager.h"
#include "interface/UIManager.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/Ui.h"

namespace wb {

namespace {
RectTransform& Place(GameObject& go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pos, Vector2 size) {
  RectTransform& r = go.AddComponent<RectTransform>();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.sizeDelta = size;
  r.SetAnchoredPosition(pos);
  return r;
}
Text& Line(const char* name, Transform& parent, const char* text, float y, int size) {
  GameObject* go = GameObject::Create(name, &parent);
  Place(*go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {680, 120});
  Text& t = go->AddComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.color = Color::white();
  t.alignment = TextAnchor::MiddleCenter;
  return t;
}
}  // namespace

void GamePause::Awake() {
  instance = this;
  BuildOverlay();
}

void GamePause::OnDestroy() {
  // A scene reload while paused must not leave the next scene frozen.
  if (paused_) Time::SetTimeScale(1);
}

void GamePause::BuildOverlay() {
  GameObject* root = GameObject::Create("PauseCanvas", &transform());
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>().sortingOrder = 40;
  GameObject* dim = GameObject::Create("PauseDim", &root->transform());
  // Anchors from 0 to 1 with zero size stretch the shade over its whole parent.
  Place(*dim, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Image& shade = dim->AddComponent<Image>();
  shade.color = Color{0.02f, 0.03f, 0.08f, 0.55f};
  // The shade takes no pointer hits, so it does not block what lies beneath it.
  shade.raycastTarget = false;
  Line("PauseTitle", dim->transform(), "PAUSED", 60, 96);
  Line("PauseHint", dim->transform(), "Press Esc or Back to go on", -50, 36);
  root->SetActive(false);
  overlay_ = root;
}

void GamePause::Pause(bool bySettings) {
  // The first cause wins: if Escape paused the game and the settings are then opened and closed,
  // bySettings_ is still false and the game stays paused.
  if (paused_) return;
  paused_ = true;
  bySettings_ = bySettings;
  Time::SetTimeScale(0);
  // Over the settings dialogue the dimmed overlay would hide it; the dialogue says enough.
  if (overlay_) overlay_->SetActive(!bySettings);
}

void GamePause::Resume() {
  // Update calls this on every frame outside play; without this check it would keep forcing the
  // time scale to 1 over a value set elsewhere.
  if (!paused_) return;
  paused_ = false;
  bySettings_ = false;
  Time::SetTimeScale(1);
  if (overlay_) overlay_->SetActive(false);
}

void GamePause::Update() {
  GameManager* gm = GameManager::instance;
  const bool inPlay = gm && gm->IsGamePlayState();
  if (!inPlay) {
    Resume();
    return;
  }
  UIManager* ui = UIManager::instance;
  const bool settingsOpen = ui && ui->SettingDialogue && ui->SettingDialogue->activeInHierarchy();
  if (Input::GetKeyDown("escape")) {
    if (paused_) Resume();
    else Pause();
    return;
  }
  if (settingsOpen && !paused_) Pause(true);
  else if (!settingsOpen && paused_ && bySettings_) Resume();
}

}  // namespace wb
