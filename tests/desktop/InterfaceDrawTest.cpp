#include <gtest/gtest.h>

#include <cmath>

#include "DesktopFixture.h"
#include "content/EffectLooks.h"
#include "content/InterfaceSprites.h"
#include "platform/Effects.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "platform/desktop/ServicePanels.h"
#include "platform/uidraw/Icons.h"

namespace wb::testing_desktop {
namespace {

const Color kBackdrop{0.1f, 0.12f, 0.2f, 1};

class InterfaceDrawTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    Screen::SetSize(kWidth, kHeight);
  }

  // A root canvas with a plain backdrop over the whole screen.
  static Transform* Canvas0(int order = 0) {
    GameObject* root = GameObject::Create("Canvas" + std::to_string(order));
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>().sortingOrder = order;
    return &root->transform();
  }
  static GameObject* Widget(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform& r = go->AddComponent<RectTransform>();
    r.anchorMin = r.anchorMax = anchor;
    r.sizeDelta = size;
    r.SetAnchoredPosition(pos);
    return go;
  }
  static Image& Picture(GameObject* go, Color c, const std::string& sprite = "") {
    Image& i = go->AddComponent<Image>();
    i.color = c;
    i.sprite = Sprite{sprite, {}};
    return i;
  }
  static void Backdrop(Transform* canvas) {
    GameObject* back = Widget("Backdrop", canvas, {0, 0}, {0, 0}, {0, 0});
    RectTransform* r = back->GetComponent<RectTransform>();
    r->anchorMax = {1, 1};
    r->SetAnchoredPosition({0, 0});
    Picture(back, kBackdrop).raycastTarget = false;
  }

  // Screen pixels (bottom-up) read from the picture (top-down).
  static Rgba At(const GlImage& p, float x, float y) {
    return p.at(std::clamp(int(x), 0, p.width - 1), std::clamp(p.height - 1 - int(y), 0, p.height - 1));
  }
  static bool Near(Rgba p, Color c, int tolerance = 40) {
    return std::abs(int(p.r) - int(c.r * 255)) + std::abs(int(p.g) - int(c.g * 255)) + std::abs(int(p.b) - int(c.b * 255)) < tolerance;
  }
  static bool Bright(Rgba p) { return p.r > 200 && p.g > 200 && p.b > 200; }
  // Pixels of a screen rectangle that are not the backdrop.
  static int Drawn(const GlImage& p, const Rect& r) {
    int n = 0;
    for (int y = int(r.yMin()); y < int(r.yMax()); ++y)
      for (int x = int(r.xMin()); x < int(r.xMax()); ++x) n += !Near(At(p, float(x), float(y)), kBackdrop, 24);
    return n;
  }
};

TEST_F(InterfaceDrawTest, ButtonsFillsAndTextsAreDrawnWhereTheirRectanglesAre) {
  Runtime rt;
  GameObject* camera = GameObject::Create("Cam");
  Camera& cam = camera->AddComponent<Camera>();
  // Camera-mode canvases lie under every overlay one whatever their order, in order among
  // themselves: the backdrop (order -10) under a blue square (order 50) under the overlay (0).
  auto cameraCanvas = [&](const char* name, int order) {
    GameObject* world = GameObject::Create(name);
    world->AddComponent<RectTransform>();
    Canvas& c = world->AddComponent<Canvas>();
    c.renderMode = RenderMode::ScreenSpaceCamera;
    c.worldCamera = &cam;
    c.sortingOrder = order;
    return &world->transform();
  };
  Backdrop(cameraCanvas("WorldCanvasBack", -10));
  Picture(Widget("Behind", cameraCanvas("WorldCanvasFront", 50), {0.5f, 0.5f}, {0, 100}, {200, 200}), {0, 0, 1, 1}).raycastTarget = false;
  Transform* canvas = Canvas0();
  // A red button with a white label, its centre 300 px up from the bottom centre.
  GameObject* button = Widget("PlayBtn", canvas, {0.5f, 0}, {0, 300}, {400, 120});
  Image& face = Picture(button, {0.85f, 0.2f, 0.2f, 1});
  button->AddComponent<Button>().targetGraphic = &face;
  Text& label = Widget("PlayBtnLabel", &button->transform(), {0.5f, 0.5f}, {0, 0}, {380, 100})->AddComponent<Text>();
  label.text = "PLAY";
  label.fontSize = 60;
  label.color = Color::white();
  label.alignment = TextAnchor::MiddleCenter;
  // A bar filled halfway from the left, and a pie a quarter full, clockwise from the top.
  Image& bar = Picture(Widget("Bar", canvas, {0.5f, 1}, {0, -200}, {600, 40}), {0.2f, 0.8f, 0.3f, 1});
  bar.type = Image::Type::Filled;
  bar.SetFillAmount(0.5f);
  Image& pie = Picture(Widget("Pie", canvas, {0.5f, 0.5f}, {0, 100}, {200, 200}), {1, 0.8f, 0.2f, 1});
  pie.type = Image::Type::Filled;
  pie.fillMethod = Image::FillMethod::Radial360;
  pie.fillOrigin = 2;
  pie.SetFillAmount(0.25f);
  // A left-aligned caption whose letters must stay inside its rectangle (20..380, 445..535).
  Text& caption = Widget("Caption", canvas, {0, 0.5f}, {200, -150}, {360, 90})->AddComponent<Text>();
  caption.text = "Kills 12\nHead shots 3";
  caption.fontSize = 34;
  caption.color = Color::white();
  // Confetti bursting from the top right of the overlay canvas.
  GameObject* burst = Widget("Confetti", canvas, {1, 1}, {-120, -420}, {10, 10});
  EffectLooks::Register();
  burst->AddComponent<ParticleSystem>(EffectLooks::kConfetti).Play();
  rt.Frames(20);

  desktop().DrawFrame(rt);
  GlImage p = desktop().ReadPixels();
  Keep("interface-widgets");

  // The button: its colour inside (left of the label), the backdrop just outside.
  EXPECT_TRUE(Near(At(p, 360 - 180, 300), {0.85f, 0.2f, 0.2f, 1}, 90)) << "button face";
  EXPECT_TRUE(Near(At(p, 360 - 215, 300), kBackdrop, 24)) << "left of the button";
  EXPECT_TRUE(Near(At(p, 360, 300 + 75), kBackdrop, 24)) << "above the button";
  int labelPixels = 0, strayPixels = 0;
  for (int y = 250; y < 350; ++y)
    for (int x = 160; x < 560; ++x) {
      const bool inLabel = x >= 260 && x < 460 && y >= 260 && y < 340;
      (inLabel ? labelPixels : strayPixels) += Bright(At(p, float(x), float(y)));
    }
  EXPECT_GT(labelPixels, 800) << "the label's letters";
  EXPECT_LT(strayPixels, 40) << "white outside the label's middle";

  // The bar: green on its left half, nothing on its right half.
  EXPECT_TRUE(Near(At(p, 360 - 150, 1280 - 200), {0.2f, 0.8f, 0.3f, 1}));
  EXPECT_TRUE(Near(At(p, 360 + 150, 1280 - 200), kBackdrop, 24));
  // The pie: its top-right quarter is gold; the camera canvas shows in the other three.
  EXPECT_TRUE(Near(At(p, 360 + 50, 740 + 50), {1, 0.8f, 0.2f, 1}));
  EXPECT_TRUE(Near(At(p, 360 - 50, 740 + 50), {0, 0, 1, 1}, 60));
  EXPECT_TRUE(Near(At(p, 360 - 50, 740 - 50), {0, 0, 1, 1}, 60));

  // The confetti: coloured pieces spread around where it burst, in canvas pixels.
  EXPECT_GT(Drawn(p, Rect(480, 760, 240, 280)), 300) << "confetti pieces";

  // The caption: two lines of letters inside its box, none outside.
  EXPECT_GT(Drawn(p, Rect(20, 445, 360, 90)), 1200);
  EXPECT_EQ(Drawn(p, Rect(0, 420, 18, 140)) + Drawn(p, Rect(20, 538, 360, 30)) + Drawn(p, Rect(20, 410, 360, 33)), 0);
}

// A camera-mode canvas is a flat layer in its camera's view at its plane distance: opaque things
// nearer cover it, blended things (a glass pane, sparks) nearer draw over it, those beyond go
// under it; an overlay canvas stays on top of it all.
TEST_F(InterfaceDrawTest, ACameraCanvasLiesInTheViewAtItsPlaneDistance) {
  const Color kRed{0.9f, 0.1f, 0.1f, 1}, kGreen{0.1f, 0.9f, 0.1f, 0.85f};
  struct Case {
    float planeDistance;
    bool wall, glass, sparks;  // seen over the canvas: the wall at 6 m, the glass at 4 m, the sparks at 3 m
  } cases[] = {{2, false, false, false}, {5, false, true, true}, {8, true, true, true}, {100, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("plane distance " + std::to_string(c.planeDistance));
    Runtime rt;
    Camera& cam = GameObject::Create("Eye")->AddComponent<Camera>();
    auto box = [](const char* name, Vector3 at, float size, Color color) {
      GameObject* go = GameObject::Create(name);
      go->transform().SetPosition(at);
      go->transform().SetLocalScale({size, size, 0.1f});
      go->AddComponent<MeshRenderer>(PrimitiveType::Box, color).material.unlit = true;
    };
    box("Wall", {-1, 0, 6}, 1, kRed);
    box("Glass", {0.8f, 0, 4}, 0.5f, kGreen);
    GameObject* sparks = GameObject::Create("Sparks");
    sparks->transform().SetPosition({0, -1, 3});
    sparks->AddComponent<ParticleSystem>(EffectLooks::kSparks);
    GameObject* world = GameObject::Create("WorldCanvas");
    world->AddComponent<RectTransform>();
    Canvas& canvas = world->AddComponent<Canvas>();
    canvas.renderMode = RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &cam;
    canvas.planeDistance = c.planeDistance;
    Backdrop(&world->transform());
    Picture(Widget("OnTop", Canvas0(-5), {0, 1}, {100, -100}, {80, 80}), Color::white()).raycastTarget = false;
    rt.Frames(10);
    desktop().DrawFrame(rt);
    GlImage p = desktop().ReadPixels();
    if (c.planeDistance == 5) Keep("interface-camera-canvas");

    // Wall: x 82..268 around y 640; glass: x 513..651; sparks below the middle.
    EXPECT_EQ(Near(At(p, 175, 640), kRed, 60), c.wall);
    EXPECT_EQ(Near(At(p, 175, 640), kBackdrop, 24), !c.wall);
    EXPECT_EQ(At(p, 582, 640).g > At(p, 582, 640).r + 60, c.glass);
    EXPECT_EQ(Drawn(p, Rect(120, 40, 480, 460)) > 40, c.sparks);
    EXPECT_TRUE(Bright(At(p, 100, 1180))) << "the overlay";
  }
}

TEST_F(InterfaceDrawTest, EveryIconIsDrawnInsideItsOwnImage) {
  Runtime rt;
  Transform* canvas = Canvas0();
  Backdrop(canvas);
  InterfaceSprites::Register();
  const std::vector<std::string> names = Icons::Names();
  const int columns = 7;
  const float cell = 100, size = 84;
  std::vector<Rect> boxes;
  for (size_t i = 0; i < names.size(); ++i) {
    const Vector2 centre{60 + cell * float(i % columns), 1280 - 60 - cell * float(i / columns)};
    Picture(Widget(names[i], canvas, {0, 0}, centre, {size, size}), Color::white(), names[i]);
    boxes.push_back(Rect(centre.x - size / 2, centre.y - size / 2, size, size));
  }
  ASSERT_LT(boxes.back().yMin(), 1280);
  ASSERT_GT(boxes.back().yMin(), 0) << "the gallery fits the screen";
  rt.Frame();
  desktop().DrawFrame(rt);
  GlImage p = desktop().ReadPixels();
  Keep("interface-icons");
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const Rect& b = boxes[i];
    const int inside = Drawn(p, b);
    EXPECT_GT(inside, int(size * size * 0.15f));
    // The gaps between the images stay empty: nothing of an icon spills out.
    EXPECT_EQ(Drawn(p, Rect(b.xMax() + 2, b.yMin(), cell - size - 4, size)), 0);
    EXPECT_EQ(Drawn(p, Rect(b.xMin(), b.yMin() - (cell - size) + 2, size, cell - size - 4)), 0);
  }
}

TEST_F(InterfaceDrawTest, TheNoticeAndTheRewardedVideoPanelShowOverTheGameAndTakeItsPresses) {
  Runtime rt;
  Transform* canvas = Canvas0();
  Backdrop(canvas);
  GameObject* under = Widget("UnderBtn", canvas, {0.5f, 0.5f}, {0, 0}, {720, 1280});
  Picture(under, {0.3f, 0.3f, 0.3f, 1});
  int underClicks = 0;
  under->AddComponent<Button>().onClick.AddListener([&] { ++underClicks; });
  rt.Frame();

  Notice::Get().Show("Video not available");
  rt.Frame();
  desktop().DrawFrame(rt);
  GlImage notice = desktop().ReadPixels();
  Keep("interface-notice");
  ServicePanels& panels = rt.Service<ServicePanels>();
  ASSERT_NE(panels.notice(), nullptr);
  EXPECT_TRUE(panels.notice()->activeInHierarchy());
  EXPECT_GT(Drawn(notice, Rect(100, 200, 520, 60)), 1000) << "the notice's pill and letters";

  AdMediation& ads = AdMediation::Get();
  ads.SetVideoSeconds(2);
  ads.ShowRewardedVideo("Skip_Level");
  rt.Frame();
  ASSERT_TRUE(ads.panel().showing);
  desktop().DrawFrame(rt);
  GlImage video = desktop().ReadPixels();
  Keep("interface-rewarded-video");
  EXPECT_TRUE(panels.videoPanel()->activeInHierarchy());
  EXPECT_LT(int(At(video, 40, 640).r), 30) << "the panel covers the game";

  // A tap on the advert reaches neither the game's button nor the world.
  rt.Service<InputService>().script().Tap({360, 400});
  rt.Frames(3);
  EXPECT_EQ(underClicks, 0);
  // The close button, top right, closes the video before its end: no reward.
  rt.Service<InputService>().script().Tap({720 - 70, 1280 - 80});
  rt.Frames(3);
  desktop().DrawFrame(rt);
  EXPECT_FALSE(ads.panel().showing);
  EXPECT_FALSE(ads.panel().watched);
  EXPECT_FALSE(panels.videoPanel()->activeInHierarchy());
  EXPECT_EQ(underClicks, 0);
}

}  // namespace
}  // namespace wb::testing_desktop
