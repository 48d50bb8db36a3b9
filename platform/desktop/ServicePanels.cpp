/*
 * Builds a hidden notice pill and a full-screen video panel as widgets, then keeps them matching
 * the Notice and AdMediation services. Sync is the entry point: it calls Build when there is no
 * root yet, then copies the services' state into the widgets. Presses travel the other way, from
 * the buttons' listeners straight to AdMediation, and their effect is shown by a later Sync.
 */
#include "platform/desktop/ServicePanels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "platform/uidraw/Font.h"

namespace wb {

namespace {

// Both anchors are the same point, so size is the widget's real size and pos its offset from that
// point of the parent.
GameObject* Node(const char* name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform& r = go->AddComponent<RectTransform>();
  r.anchorMin = r.anchorMax = anchor;
  r.sizeDelta = size;
  r.SetAnchoredPosition(pos);
  return go;
}

// Images ignore presses unless raycast is set, so decoration does not take a tap meant for the
// button under it.
Image& AddImage(GameObject* go, Color color, const char* sprite = "", bool raycast = false) {
  Image& image = go->AddComponent<Image>();
  image.color = color;
  image.sprite = Sprite{sprite, {}};
  image.raycastTarget = raycast;
  return image;
}

Text& Label(const char* name, Transform* parent, Vector2 pos, Vector2 size, int fontSize, Color color, const char* text = "") {
  Text& t = Node(name, parent, {0.5f, 0.5f}, pos, size)->AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = TextAnchor::MiddleCenter;
  // Long text shrinks to fit its box, from fontSize down to 14 at the smallest.
  t.resizeTextForBestFit = true;
  t.resizeTextMinSize = 14;
  t.resizeTextMaxSize = fontSize;
  return t;
}

}  // namespace

ServicePanels::ServicePanels(Runtime& runtime) : runtime_(runtime) {}

void ServicePanels::Build() {
  GameObject* root = GameObject::Create("ServicePanelsCanvas");
  root->AddComponent<RectTransform>();
  Canvas& canvas = root->AddComponent<Canvas>();
  canvas.sortingOrder = kSortingOrder;
  DontDestroyOnLoad(root);
  root_ = root;
  Transform* top = &root->transform();

  // The rewarded video: covers the screen; a tap on it is a tap on the advert.
  GameObject* video = Node("RewardedVideoPanel", top, {0, 0}, {0, 0}, {0, 0});
  // Replaces Node's single anchor point: with anchors at opposite corners and no extra size, the
  // panel matches its parent's size.
  RectTransform* r = video->GetComponent<RectTransform>();
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  r->sizeDelta = {0, 0};
  r->SetAnchoredPosition({0, 0});
  AddImage(video, {0.02f, 0.02f, 0.04f, 0.97f}, "", true);
  Button& advert = video->AddComponent<Button>();
  advert.colors.pressedColor = Color::white();  // the advert does not flash when tapped
  advert.onClick.AddListener([] { AdMediation::Get().ClickVideo(); });
  Transform* v = &video->transform();

  GameObject* screen = Node("RewardedVideoScreen", v, {0.5f, 0.5f}, {0, 120}, {620, 400});
  AddImage(screen, {0.16f, 0.22f, 0.38f, 1}, "video_screen");
  Transform* s = &screen->transform();
  Label("RewardedVideoTitle", s, {0, 140}, {560, 70}, 40, {1, 0.84f, 0.3f, 1}, "REWARDED VIDEO");
  AddImage(Node("RewardedVideoIcon", s, {0.5f, 0.5f}, {0, -10}, {170, 170}), Color::white(), "ad_icon");
  Label("RewardedVideoCaption", s, {0, -145}, {560, 50}, 28, {0.85f, 0.88f, 0.95f, 1}, "Watch to the end for your reward");

  countdown_ = &Label("RewardedVideoCountdownText", v, {0, -150}, {600, 80}, 48, Color::white());
  GameObject* bar = Node("RewardedVideoProgressBackground", v, {0.5f, 0.5f}, {0, -240}, {520, 34});
  AddImage(bar, {0.2f, 0.22f, 0.28f, 1});
  // The fill sits inside the bar with a rim of 6 units: (520 - 508) / 2 across and (34 - 22) / 2
  // down.
  Image& fill = AddImage(Node("RewardedVideoProgress", &bar->transform(), {0.5f, 0.5f}, {0, 0}, {508, 22}),
                         {0.35f, 0.8f, 0.35f, 1});
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Horizontal;
  progress_ = &fill;
  hint_ = &Label("RewardedVideoHint", v, {0, -310}, {600, 50}, 26, {0.7f, 0.72f, 0.8f, 1});

  GameObject* close = Node("RewardedVideoCloseButton", v, {1, 1}, {-70, -80}, {96, 96});
  // Takes presses itself, so a tap here closes the video and is not a click on the advert.
  AddImage(close, {0.3f, 0.32f, 0.38f, 1}, "", true);
  close->AddComponent<Button>().onClick.AddListener([] { AdMediation::Get().CloseVideo(); });
  AddImage(Node("RewardedVideoCloseIcon", &close->transform(), {0.5f, 0.5f}, {0, 4}, {60, 60}), Color::white(), "close");
  closeButton_ = close;
  video->SetActive(false);
  video_ = video;

  // The notice: a dark pill in the upper middle, over everything (the panel included), clear of
  // the tutorial's text and hand in the lower screen.
  GameObject* notice = Node("NoticePanel", top, {0.5f, 1}, {0, -455}, {620, 96});
  AddImage(notice, {0.07f, 0.08f, 0.11f, 0.9f}, "notice_panel");
  noticeText_ = &Label("NoticeText", &notice->transform(), {0, 0}, {580, 80}, 32, Color::white());
  noticeFade_ = &notice->AddComponent<CanvasGroup>();
  notice->SetActive(false);
  notice_ = notice;

}

void ServicePanels::Sync() {
  if (!root_) Build();

  const std::optional<std::string> message = Notice::Get().current();
  // The old text stays in place while there is no message; only a different one is measured again.
  if (message && noticeText_ && noticeText_->text != *message) {
    noticeText_->text = *message;
    // The pill hugs its text, within the width of a phone screen.
    const Font* font = Font::Default();
    // Text 200 wide gives a pill of 270 and a text box of 230; text 10 wide is raised to 240, and
    // 700 is held to 660. With no font the guess of 400 gives 470.
    const float width = std::clamp((font ? font->Width(*message, 32) : 400.0f) + 70, 240.0f, 660.0f);
    notice_->GetComponent<RectTransform>()->sizeDelta = {width, 96};
    noticeText_->GetComponent<RectTransform>()->sizeDelta = {width - 40, 80};
  }
  if (notice_ && notice_->activeSelf() != bool(message)) notice_->SetActive(bool(message));
  if (noticeFade_) noticeFade_->alpha = Notice::Get().opacity();

  const RewardedVideoPanel& panel = AdMediation::Get().panel();
  if (video_ && video_->activeSelf() != panel.showing) video_->SetActive(panel.showing);
  if (!panel.showing) return;
  // Rounded up, so 2.1 seconds left reads 3 and 0 appears only once the time is up.
  const int seconds = int(std::ceil(std::max(0.0f, panel.remaining)));
  if (countdown_) countdown_->text = panel.watched ? "Reward earned!" : "Reward in " + std::to_string(seconds);
  if (hint_) hint_->text = panel.watched ? "Reward collected - close the video" : "Closing now gives no reward";
  // With a duration of 30 and 7.5 remaining the bar is 0.75 full. A zero duration shows it full
  // and avoids the division.
  if (progress_)
    progress_->SetFillAmount(panel.duration > 0 ? 1 - std::max(0.0f, panel.remaining) / panel.duration : 1);
}

}  // namespace wb
