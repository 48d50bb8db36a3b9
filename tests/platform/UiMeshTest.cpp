/*
 * Checks what the interface is drawn from: fill polygons, icons in the sprite atlas, and the
 * vertex list of whole canvases. The mesh tests build widgets under a canvas, run a frame so that
 * layout and input take effect, then call UiMesh::Build and read its vertices; after a change they
 * need another frame and another Build. Widgets are found by their place in the list, six vertices
 * to a quad and parents before children, so a change of draw order shifts the ranges read here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/EffectLooks.h"
#include "content/InterfaceSprites.h"
#include "platform/Effects.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Ui.h"
#include "platform/UiDraw.h"

namespace wb {
namespace {

// Shoelace formula: j trails i by one and starts at the last point, which closes the outline. The
// sum is signed by winding, so the absolute value serves both directions. The triangle (0,0),
// (4,0), (0,3) sums to 12 and has area 6. An empty polygon skips the loop and gives 0.
float Area(const std::vector<Vector2>& poly) {
  float a = 0;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) a += poly[j].x * poly[i].y - poly[i].x * poly[j].y;
  return std::fabs(a) * 0.5f;
}

TEST(UiFillTest, AFillShowsItsAmountOfTheRectangleFromItsOrigin) {
  // Radial fills go by angle, so their covered area is checked on a square at whole eighths.
  const Rect r(10, 20, 200, 100), sq(10, 20, 100, 100);
  using M = Image::FillMethod;
  struct Case {
    M method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 inside;  // a point the fill covers
  } cases[] = {
      {M::Horizontal, 0, true, 0.3f, {20, 70}},    {M::Horizontal, 1, true, 0.3f, {200, 70}},
      {M::Vertical, 0, true, 0.25f, {110, 25}},    {M::Vertical, 1, true, 0.25f, {110, 115}},
      {M::Radial90, 0, true, 0.5f, {20, 100}},     {M::Radial90, 2, false, 0.5f, {30, 110}},
      {M::Radial180, 0, true, 0.5f, {20, 60}},     {M::Radial180, 3, true, 0.5f, {60, 30}},
      {M::Radial360, 2, true, 0.25f, {90, 100}},   {M::Radial360, 2, false, 0.25f, {30, 100}},
      {M::Radial360, 0, true, 0.625f, {20, 60}},   {M::Radial360, 1, true, 0.875f, {40, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.method)) + "/" + std::to_string(c.origin) + "/" + std::to_string(c.amount));
    // A horizontal 0.3 of the wide box is 60 units: x from 10 to 70 at origin 0, from 150 to 210
    // at origin 1.
    const Rect& box = c.method == M::Horizontal || c.method == M::Vertical ? r : sq;
    const auto poly = FilledPolygon(box, int(c.method), c.origin, c.clockwise, c.amount);
    ASSERT_GE(poly.size(), 3u);
    EXPECT_NEAR(Area(poly) / (box.width * box.height), c.amount, 0.01f);
    for (const Vector2& p : poly) EXPECT_TRUE(Rect(box.x - 1e-3f, box.y - 1e-3f, box.width + 2e-3f, box.height + 2e-3f).Contains(p));
    // The fan from the first point covers `inside` (triangles of the fan, point in triangle).
    bool covered = false;
    for (size_t i = 2; i < poly.size(); ++i) {
      const Vector2 a = poly[0], b = poly[i - 1], d = poly[i];
      // The sign of this cross product tells on which side of the edge p to q the point lies. The
      // same sign for all three edges means inside, for either winding; zero, a point on an edge,
      // counts as inside.
      auto side = [&](Vector2 p, Vector2 q) { return (q.x - p.x) * (c.inside.y - p.y) - (q.y - p.y) * (c.inside.x - p.x); };
      const float s1 = side(a, b), s2 = side(b, d), s3 = side(d, a);
      covered = covered || ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0));
    }
    EXPECT_TRUE(covered);
  }
  EXPECT_TRUE(FilledPolygon(r, 4, 0, true, 0).empty());
  EXPECT_EQ(FilledPolygon(r, 4, 0, true, 1).size(), 4u);
  EXPECT_EQ(FilledPolygon(r, 0, 0, true, NAN).size(), 4u);  // a nonsense amount shows it all, never garbage
}

TEST(IconTest, EveryIconPaintsADistinctPictureAndOtherNamesArePanels) {
  InterfaceSprites::Register();
  std::set<std::vector<uint8_t>> pictures;
  for (const std::string& name : Icons::Names()) {
    SCOPED_TRACE(name);
    IconPainter p(48);
    ASSERT_TRUE(Icons::Paint(name, p));
    const std::vector<uint8_t> px = p.Pixels();
    int covered = 0;
    // Pixels are four bytes with alpha last, so the walk starts at 3. Of 2304 pixels, more than
    // 192 and fewer than 2188 must be mostly opaque, which rules out a blank picture and a solid
    // square.
    for (size_t i = 3; i < px.size(); i += 4) covered += px[i] > 128;
    EXPECT_GT(covered, 48 * 48 / 12);
    EXPECT_LT(covered, 48 * 48 * 95 / 100);
    // These names may share a picture with another name, so they skip the uniqueness check but
    // still have to paint something.
    const bool alias = name == "gate" || name == "video" || name == "settings" || name == "sword" || name == "clock" || name == "chest" || name == "arrows_1";
    if (!alias) {
      EXPECT_TRUE(pictures.insert(px).second) << "looks like another icon";
    }
  }
  for (const char* panel : {"", "upgrade_available", "skin_button", "no such sprite", "bow_", "arrows_x", "stop_weird"}) {
    SCOPED_TRACE(panel);
    EXPECT_FALSE(Icons::Has(panel));
    // Find still returns a look for a name that is no icon, only with icon unset.
    EXPECT_FALSE(SpriteAtlas::Get().Find(panel).icon);
  }
  EXPECT_TRUE(SpriteAtlas::PanelFor("upgrade_available").raised);
  EXPECT_LT(SpriteAtlas::PanelFor("upgrade_disabled").shade, 1);
  EXPECT_GT(SpriteAtlas::PanelFor("anything else").edge, 0);

  SpriteAtlas& atlas = SpriteAtlas::Get();
  // Asking for coin twice must give the same place in the atlas, and another icon a separate one,
  // or the pictures would overwrite each other.
  const SpriteLook coin = atlas.Find("coin"), again = atlas.Find("coin"), bow = atlas.Find("bow_4_locked");
  ASSERT_TRUE(coin.icon && bow.icon);
  EXPECT_EQ(coin.uv, again.uv);  // painted once
  EXPECT_FALSE(coin.uv.Overlaps(bow.uv));
  EXPECT_GT(coin.uv.xMin(), 0);
  EXPECT_LE(bow.uv.yMax(), 1);
}

class UiMeshTest : public ::testing::Test {
 protected:
  // The screen size is global, so a size set by one test would otherwise reach the next.
  void TearDown() override { Screen::ResetToDefaults(); }
  // With both anchors on one point the widget does not stretch: size is its full size, and pos
  // places its centre relative to that point, in canvas units.
  static GameObject* Widget(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform& r = go->AddComponent<RectTransform>();
    r.anchorMin = r.anchorMax = anchor;
    r.sizeDelta = size;
    r.SetAnchoredPosition(pos);
    return go;
  }
  static Transform* Canvas0() {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    return &root->transform();
  }
  // Covers the vertices from the first index up to but not including the second. The start values
  // are inside out so that the first vertex replaces them all; an empty range would give a
  // negative size.
  static Rect Bounds(const std::vector<UiVertex>& v, size_t from, size_t to) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (size_t i = from; i < to; ++i) {
      x0 = std::min(x0, v[i].x);
      y0 = std::min(y0, v[i].y);
      x1 = std::max(x1, v[i].x);
      y1 = std::max(y1, v[i].y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
  }
};

TEST_F(UiMeshTest, AnchoredWidgetsAndTheirTextsStayOnEveryScreenShape) {
  const Vector2 screens[] = {{720, 1280}, {1080, 1920}, {1170, 2532}, {768, 1024}, {1280, 720}, {360, 640}};
  for (Vector2 s : screens) {
    SCOPED_TRACE(std::to_string(int(s.x)) + "x" + std::to_string(int(s.y)));
    Screen::SetSize(int(s.x), int(s.y));
    // Created after SetSize and inside the loop, so each shape starts with an empty scene at its
    // own size.
    Runtime rt;
    Transform* canvas = Canvas0();
    GameObject* coins = Widget("Coins", canvas, {1, 1}, {-130, -60}, {240, 80});
    coins->AddComponent<Image>().color = {0.1f, 0.1f, 0.2f, 1};
    Text& count = Widget("CoinText", &coins->transform(), {0.5f, 0.5f}, {20, 0}, {180, 64})->AddComponent<Text>();
    count.text = "12345";
    count.fontSize = 38;
    count.alignment = TextAnchor::MiddleRight;
    Text& title = Widget("Title", canvas, {0.5f, 1}, {0, -220}, {660, 120})->AddComponent<Text>();
    title.text = "WARDLEBOW";
    title.fontSize = 84;
    title.alignment = TextAnchor::MiddleCenter;
    rt.Frame();

    UiMesh mesh;
    mesh.Build(rt);
    const auto& v = mesh.vertices();
    ASSERT_EQ(mesh.items(), 3);
    for (const UiVertex& x : v) {
      EXPECT_GE(x.x, -0.5f);
      EXPECT_LE(x.x, s.x + 0.5f);
      EXPECT_GE(x.y, -0.5f);
      EXPECT_LE(x.y, s.y + 0.5f);
    }
    // The panel keeps its distance from the top-right corner in canvas units.
    const float scale = canvas->gameObject().GetComponent<Canvas>()->scaleFactor();
    // The panel is drawn first, so its quad is vertices 0 to 5.
    const Rect panel = Bounds(v, 0, 6);
    // The panel's centre is 130 left of the corner and 60 below it; taking off half of 240 and
    // half of 80 leaves gaps of 10 and 20.
    EXPECT_NEAR(panel.xMax(), s.x - 10 * scale, 1);
    EXPECT_NEAR(panel.yMax(), s.y - 20 * scale, 1);
    // Each text's glyphs lie inside its rectangle, with the font's overhang to spare.
    for (Text* t : {&count, &title}) {
      const Rect box = t->GetComponent<RectTransform>()->screenRect();
      const TextLayoutResult* layout = mesh.LayoutOf(*t);
      ASSERT_NE(layout, nullptr);
      EXPECT_TRUE(layout->fits) << t->text;
      // Layout bounds are in canvas units around the centre of the box, so they are scaled and
      // shifted before the comparison with the screen rectangle in pixels.
      EXPECT_GE(layout->bounds.xMin() * scale + box.center().x, box.xMin() - 1);
      EXPECT_LE(layout->bounds.xMax() * scale + box.center().x, box.xMax() + 1);
    }
    // And so do their glyph quads: five of the count, then nine of the title.
    ASSERT_EQ(mesh.glyphs(), 14);
    auto within = [](const Rect& inner, const Rect& outer) {
      return inner.xMin() >= outer.xMin() - 3 && inner.xMax() <= outer.xMax() + 3 && inner.yMin() >= outer.yMin() - 3 &&
             inner.yMax() <= outer.yMax() + 3;
    };
    // Five glyphs of six vertices follow the panel: 6 + 30 = 36, where the title starts.
    EXPECT_TRUE(within(Bounds(v, 6, 36), count.GetComponent<RectTransform>()->screenRect()));
    EXPECT_TRUE(within(Bounds(v, 36, v.size()), title.GetComponent<RectTransform>()->screenRect()));
    EXPECT_GT(Bounds(v, 36, v.size()).width, 400 * scale) << "the title is drawn at its size";
  }
}

TEST_F(UiMeshTest, APressedButtonSinksAndCanvasParticlesAreDrawnOverTheirCanvas) {
  Runtime rt;
  Transform* canvas = Canvas0();
  GameObject* go = Widget("Btn", canvas, {0.5f, 0.5f}, {0, 0}, {300, 100});
  Image& face = go->AddComponent<Image>();
  face.color = {0.3f, 0.7f, 0.3f, 1};
  go->AddComponent<Button>().targetGraphic = &face;
  Widget("Icon", &go->transform(), {0.5f, 0.5f}, {-100, 0}, {60, 60})->AddComponent<Image>().sprite = Sprite{"play", {}};
  rt.Frame();
  UiMesh mesh;
  mesh.Build(rt);
  ASSERT_EQ(mesh.vertices().size(), 12u);
  EXPECT_EQ(mesh.vertices()[0].shade, float(UiShade::RaisedPanel));
  const float top = Bounds(mesh.vertices(), 0, 6).yMax(), iconTop = Bounds(mesh.vertices(), 6, 12).yMax();

  // The point lies inside the centred button. The press registers in the next frame, and the mesh
  // shows it once built again.
  rt.Service<InputService>().script().PointerDown({360, 640});
  rt.Frame();
  ASSERT_TRUE(go->GetComponent<Button>()->isPressed());
  mesh.Build(rt);
  // y grows upwards, so a lower top edge makes this positive.
  const float sank = top - Bounds(mesh.vertices(), 0, 6).yMax();
  EXPECT_GT(sank, 1);
  EXPECT_NEAR(iconTop - Bounds(mesh.vertices(), 6, 12).yMax(), sank, 0.01f) << "its icon goes down with it";
  rt.Service<InputService>().script().PointerUp();
  rt.Frame();
  mesh.Build(rt);
  EXPECT_FLOAT_EQ(Bounds(mesh.vertices(), 0, 6).yMax(), top);

  // Confetti under the canvas: drawn by the interface, after the button, in canvas space.
  GameObject* burst = Widget("Confetti", canvas, {0.5f, 0.5f}, {0, 200}, {10, 10});
  EffectLooks::Register();
  ParticleSystem& ps = burst->AddComponent<ParticleSystem>(EffectLooks::kConfetti);
  ps.Play();
  rt.Frames(30);
  ASSERT_GT(ps.particleCount(), 10);
  mesh.Build(rt);
  const auto& v = mesh.vertices();
  // Each live particle adds one quad after the twelve vertices of face and icon.
  ASSERT_EQ(v.size(), 12u + 6u * size_t(ps.particleCount()));
  const Rect spread = Bounds(v, 12, v.size());
  EXPECT_GT(spread.width, 100) << "the burst spreads over the screen, not a few pixels";
  EXPECT_LT(spread.width, 2000);
  std::set<uint32_t> hues;
  // One vertex stands for its quad. Packing red, green and blue into one number leaves alpha out,
  // so pieces that differ only in how far they have faded count as one colour.
  for (size_t i = 12; i < v.size(); i += 6) hues.insert(uint32_t(v[i].color[0]) << 16 | uint32_t(v[i].color[1]) << 8 | v[i].color[2]);
  EXPECT_GT(hues.size(), 5u) << "every piece has its own colour";
}

}  // namespace
}  // namespace wb
