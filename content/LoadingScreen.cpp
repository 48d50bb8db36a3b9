#include "content/LoadingScreen.h"

#include "interface/FillEdgeMarker.h"
#include "platform/Scene.h"
#include "platform/Ui.h"

namespace wb {

namespace {

const Color kStone{0.62f, 0.6f, 0.56f, 1};
const Color kDarkStone{0.45f, 0.44f, 0.42f, 1};
const Color kRoof{0.55f, 0.2f, 0.16f, 1};
const Color kBanner{0.72f, 0.12f, 0.1f, 1};
const Color kWood{0.45f, 0.3f, 0.17f, 1};
const Color kPlank{0.5f, 0.33f, 0.18f, 1};
const Color kShade{0.16f, 0.12f, 0.1f, 1};
const Color kGold{1.0f, 0.80f, 0.22f, 1};

GameObject* Make(const char* name, Transform& parent) { return GameObject::Create(name, &parent); }

// A block stretched over a share of its parent: (x0, y0)-(x1, y1) as fractions, bottom-left origin.
Image& Band(const char* name, Transform& parent, Vector2 from, Vector2 to, Color color) {
  GameObject* go = Make(name, parent);
  RectTransform& r = go->AddComponent<RectTransform>();
  r.anchorMin = from;
  r.anchorMax = to;
  r.sizeDelta = {0, 0};
  Image& image = go->AddComponent<Image>();
  image.sprite = Sprite{"flat", {16, 16}};
  image.color = color;
  image.raycastTarget = false;
  return image;
}

// A block of a fixed size (canvas units) centred at `at` from the parent's bottom middle, turned
// `angle` degrees: a turned square is a low-poly peak or roof.
Image& Piece(const char* name, Transform& parent, Vector2 at, Vector2 size, Color color, float angle = 0) {
  GameObject* go = Make(name, parent);
  RectTransform& r = go->AddComponent<RectTransform>();
  r.anchorMin = r.anchorMax = {0.5f, 0};
  r.sizeDelta = size;
  r.SetAnchoredPosition(at);
  go->transform().SetLocalEulerAngles({0, 0, angle});
  Image& image = go->AddComponent<Image>();
  image.sprite = Sprite{"flat", {16, 16}};
  image.color = color;
  image.raycastTarget = false;
  return image;
}

// A peak whose top is at `top`: the upper corner of a turned square.
void Peak(const char* name, Transform& parent, Vector2 top, float size, Color color) {
  Piece(name, parent, top - Vector2{0, size * 0.7071f}, {size, size}, color, 45);
}

Text& Caption(const char* name, Transform& parent, const std::string& text, Vector2 at, Vector2 anchor, int fontSize,
              Color color) {
  GameObject* go = Make(name, parent);
  RectTransform& r = go->AddComponent<RectTransform>();
  r.anchorMin = r.anchorMax = anchor;
  r.sizeDelta = {680, float(fontSize) * 1.6f};
  r.SetAnchoredPosition(at);
  Text& t = go->AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = TextAnchor::MiddleCenter;
  return t;
}

// The sky fades from deep blue overhead to pale at the horizon, with a few low-poly clouds.
void Sky(Transform& back) {
  const int bands = 16;
  const Color top{0.22f, 0.45f, 0.8f, 1}, low{0.74f, 0.87f, 0.97f, 1};
  for (int i = 0; i < bands; ++i) {
    const float t = float(i) / (bands - 1);
    const Color c{low.r + (top.r - low.r) * t, low.g + (top.g - low.g) * t, low.b + (top.b - low.b) * t, 1};
    const float y0 = i == 0 ? 0 : 0.3f + 0.7f * float(i) / bands;
    Band("Sky", back, {0, y0}, {1, 0.3f + 0.7f * float(i + 1) / bands}, c);
  }
  struct Cloud {
    Vector2 at;  // fractions of the screen
    float size;
  };
  for (const Cloud& c : {Cloud{{0.2f, 0.9f}, 1.0f}, Cloud{{0.78f, 0.84f}, 0.8f}, Cloud{{0.5f, 0.62f}, 0.65f}}) {
    GameObject* holder = Make("Cloud", back);
    RectTransform& r = holder->AddComponent<RectTransform>();
    r.anchorMin = r.anchorMax = c.at;
    r.sizeDelta = {0, 0};
    const float s = c.size;
    const Color white{0.98f, 0.98f, 1, 1};
    Piece("Puff", holder->transform(), {-40 * s, 8 * s}, {60 * s, 60 * s}, white, 45);
    Piece("Puff", holder->transform(), {20 * s, 14 * s}, {80 * s, 80 * s}, white, 45);
    Piece("Puff", holder->transform(), {0, -12 * s}, {200 * s, 36 * s}, white);
  }
}

// Mountains with snow, then two rows of hills and the meadow before the castle.
void Land(Transform& holder) {
  const Color mountain{0.5f, 0.54f, 0.62f, 1}, snow{0.93f, 0.95f, 0.98f, 1};
  struct Mountain {
    float x, top, size;
  };
  for (const Mountain& m : {Mountain{-250, 830, 520}, Mountain{300, 790, 480}, Mountain{30, 900, 600}}) {
    Peak("Mountain", holder, {m.x, m.top}, m.size, mountain);
    Peak("Snow", holder, {m.x, m.top}, m.size * 0.13f, snow);
  }
  const Color far{0.42f, 0.56f, 0.52f, 1}, near{0.33f, 0.5f, 0.3f, 1};
  for (float x : {-420.0f, -140.0f, 160.0f, 430.0f}) Peak("Hill", holder, {x, 560}, 420, far);
  for (float x : {-320.0f, 0.0f, 320.0f}) Peak("Hill", holder, {x, 470}, 380, near);
  Piece("Meadow", holder, {0, 165}, {2400, 330}, {0.4f, 0.58f, 0.27f, 1});
  Piece("Road", holder, {0, 150}, {90, 300}, {0.55f, 0.42f, 0.28f, 1});
}

// The castle seen from the field: the curtain wall with its battlements, two round towers with
// red roofs and flags, the gatehouse with banners and the gate between.
void Castle(Transform& holder) {
  const float ground = 300;
  Piece("Wall", holder, {0, ground + 60}, {1000, 120}, kStone);
  for (int i = -12; i <= 12; ++i)
    if (i < -3 || i > 3) Piece("Merlon", holder, {i * 40.0f, ground + 131}, {22, 22}, kDarkStone);
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * 250;
    Piece("Flag Pole", holder, {x, ground + 352}, {5, 70}, kWood);
    Piece("Flag", holder, {x - side * 22, ground + 372}, {40, 24}, kBanner);
    Peak("Roof", holder, {x, ground + 330}, 104, kRoof);
    Piece("Round Tower", holder, {x, ground + 130}, {92, 260}, kStone);
    Piece("Tower Ring", holder, {x, ground + 262}, {106, 14}, kDarkStone);
    Piece("Window", holder, {x, ground + 190}, {12, 26}, kShade);
    // the gatehouse towers beside the gate
    const float g = side * 75;
    Piece("Flag Pole", holder, {g, ground + 262}, {5, 64}, kWood);
    Piece("Flag", holder, {g + side * 22, ground + 280}, {40, 24}, kBanner);
    Piece("Gatehouse", holder, {g, ground + 110}, {100, 220}, kStone);
    for (float dx : {-38.0f, 0.0f, 38.0f}) Piece("Merlon", holder, {g + dx, ground + 231}, {22, 22}, kDarkStone);
    Piece("Banner", holder, {g, ground + 140}, {44, 100}, kBanner);
    Piece("Banner Rod", holder, {g, ground + 192}, {54, 6}, kWood);
  }
  Piece("Gateway", holder, {0, ground + 45}, {52, 90}, kShade);
  Piece("Gate", holder, {0, ground + 38}, {46, 76}, kPlank);
  for (float dx : {-11.5f, 0.0f, 11.5f}) Piece("Plank Line", holder, {dx, ground + 38}, {2, 76}, kShade);
  Piece("Gate Band", holder, {0, ground + 52}, {46, 5}, kDarkStone);
}

}  // namespace

Image* LoadingScreen::Build(const std::string& caption) {
  GameObject* root = GameObject::Create("LoadingCanvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  Image& back = Band("LoadingBackground", root->transform(), {0, 0}, {1, 1}, {0.74f, 0.87f, 0.97f, 1});
  Transform& b = back.transform();
  Sky(b);
  // The land and the castle stand on the bottom edge, whatever the screen's shape.
  GameObject* scene = Make("LoadingPicture", b);
  RectTransform& sr = scene->AddComponent<RectTransform>();
  sr.anchorMin = {0, 0};
  sr.anchorMax = {1, 0};
  sr.sizeDelta = {0, 0};
  sr.pivot = {0.5f, 0};
  Land(scene->transform());
  Castle(scene->transform());

  Caption("LoadingTitleShadow", b, "WARDLEBOW", {4, -264}, {0.5f, 1}, 84, {0.1f, 0.08f, 0.06f, 0.6f});
  Caption("LoadingTitleText", b, "WARDLEBOW", {0, -260}, {0.5f, 1}, 84, kGold);

  Piece("LoadingBarFrame", scene->transform(), {0, 150}, {584, 46}, {0.12f, 0.1f, 0.08f, 1});
  Piece("LoadingBarTrack", scene->transform(), {0, 150}, {570, 32}, {0.2f, 0.25f, 0.38f, 1});
  Image& bar = Piece("LoadingFill", scene->transform(), {0, 150}, {570, 32}, kGold);
  bar.type = Image::Type::Filled;
  bar.SetFillAmount(0);
  Image& arrow = Piece("LoadingArrow", scene->transform(), {-285, 150}, {72, 72}, {1, 1, 1, 1});
  arrow.sprite = Sprite{"arrow_normal", {72, 72}};
  arrow.gameObject().AddComponent<FillEdgeMarker>().fill = &bar;
  Caption("LoadingCaptionText", scene->transform(), caption, {0, 96}, {0.5f, 0}, 30, {1, 1, 1, 1});
  return &bar;
}

}  // namespace wb
