/*
 * Draws 3D scenes in a desktop window and judges them in two ways: by the colours of the picture
 * read back, and by an id picture that tells which object each pixel belongs to. A test builds its
 * scene under its own Runtime, runs a few frames, and then calls DrawFrame followed by ReadPixels
 * or lastFrame, which report on the frame drawn last. RenderIds renders for itself, so a test can
 * change an object and ask again at once. Most checks compare two pictures or use wide limits
 * rather than exact colours.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "DesktopFixture.h"
#include "TestScene.h"
#include "content/EffectLooks.h"
#include "platform/Scene.h"
#include "platform/Ui.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace wb::testing_desktop {
namespace {

class SceneRenderTest : public DesktopTest {
 protected:
  // The screenshot pixel where a world point lands.
  Rgba PixelAt(const GlImage& image, const Camera& camera, Vector3 world) {
    Vector3 s = camera.WorldToScreenPoint(world);
    // Screen points count y up from the bottom while picture rows count down from the top, hence
    // the flip: in a picture 1280 high, y 0 is row 1279. A point off the screen is clamped and
    // reads the nearest border pixel instead of indexing outside the image.
    int x = std::clamp(int(s.x), 0, image.width - 1), y = std::clamp(image.height - 1 - int(s.y), 0, image.height - 1);
    return image.at(x, y);
  }
  static float Brightness(Rgba p) { return (float(p.r) + float(p.g) + float(p.b)) / 3.0f; }
  static bool Tagged(const GameObject& go, const char* tag) {
    return IdImage::UnderObject(go, [tag](const GameObject& g) { return g.CompareTag(tag); });
  }
  // Pixels that differ between two pictures by more than a little.
  static int Changed(const GlImage& a, const GlImage& b) {
    // Both pictures must have the same size, since one index walks them both. The three channel
    // differences are summed before the comparison: 8 + 8 + 8 = 24 does not count as a change, 25
    // does.
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
      const Rgba &p = a.pixels[i], &q = b.pixels[i];
      n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24;
    }
    return n;
  }
};

TEST_F(SceneRenderTest, TheBattlefieldShowsSkyGateEnemiesAndArrows) {
  Runtime rt;
  TestScene s = BuildTestScene();
  s.bow->SetBlendShapeWeight(0, 60);
  Animate(rt, s, 20);
  desktop().DrawFrame(rt);
  GlImage picture = desktop().ReadPixels();
  Keep("battlefield");

  // Not blank: many colours, and the sky is blue above the horizon.
  std::set<int> colours;
  // Keeps the top five bits of each channel, so shades in the same step of 8 count as one colour.
  // Red 200 and red 207 both become 25, and slight shading alone cannot easily reach the 300
  // wanted below.
  for (const Rgba& p : picture.pixels) colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
  EXPECT_GT(colours.size(), 300u);
  Rgba sky = picture.at(kWidth / 2, 10);
  EXPECT_GT(int(sky.b), int(sky.r) + 40) << int(sky.r) << "," << int(sky.g) << "," << int(sky.b);

  // The id pass finds the gate across the bottom, and the army and the arrows on the field.
  IdImage ids = desktop().RenderIds(rt);
  ASSERT_EQ(ids.width, kWidth);
  const int gatePixels = ids.CountPixels([](const GameObject& g) { return IdImage::UnderObject(g, [](const GameObject& o) { return o.name == "Gate"; }); });
  EXPECT_GT(gatePixels, 40000);
  int enemiesSeen = 0;
  // Each enemy adds one at most, however large it looks, so a single soldier close to the camera
  // cannot make up for missing ones. Forty pixels or fewer count as not seen.
  for (GameObject* enemy : s.enemies)
    enemiesSeen += ids.CountPixels([enemy](const GameObject& g) { return g.transform().IsChildOf(enemy->transform()); }) > 40;
  EXPECT_GE(enemiesSeen, 7);
  EXPECT_GT(ids.CountPixels([](const GameObject& g) { return Tagged(g, "Arrow"); }), 100);

  // What the id pass calls an enemy's body is drawn in that enemy's cloth colour.
  GameObject* red = s.enemies[0];
  // The rectangle is measured up from the bottom, so its centre is flipped before it is looked up
  // in the picture. The width check comes first because the centre of a body that is barely
  // visible, or not visible at all, would say nothing about its cloth.
  Rect body = ids.BoundsOf([red](const GameObject& g) { return &g.transform() == red->transform().Find("Body"); });
  ASSERT_GT(body.width, 4);
  Rgba cloth = picture.at(int(body.x + body.width / 2), kHeight - 1 - int(body.y + body.height / 2));
  EXPECT_GT(int(cloth.r), int(cloth.g) + 50) << int(cloth.r) << "," << int(cloth.g) << "," << int(cloth.b);

  const FrameStats& stats = desktop().lastFrame();
  EXPECT_GT(stats.meshInstances, 100);
  EXPECT_GT(stats.particles, 50);
}

TEST_F(SceneRenderTest, DrawCallsStayFlatAsTheArmyGrows) {
  int calls[2], instances[2];
  const int sizes[2][2] = {{4, 10}, {60, 250}};
  // The same scene is built small and then large, each time under a new Runtime, and only the
  // counters of the last frame are kept.
  for (int i = 0; i < 2; ++i) {
    Runtime rt;
    TestScene s = BuildTestScene(sizes[i][0], sizes[i][1]);
    Animate(rt, s, 2);
    desktop().DrawFrame(rt);
    calls[i] = desktop().lastFrame().drawCalls;
    instances[i] = desktop().lastFrame().meshInstances;
  }
  // Proves that the second scene really is much larger; without it, a flat number of calls could
  // just mean that the extra objects were not drawn.
  EXPECT_GT(instances[1], instances[0] + 800);
  EXPECT_LE(calls[1], calls[0] + 2);  // a level detail more at most
  EXPECT_LT(calls[1], 40);
}

TEST_F(SceneRenderTest, HiddenCulledAndOutOfMaskObjectsDrawNothingAndMirroredOnesDraw) {
  Runtime rt;
  TestScene s = BuildTestScene(3, 0);
  Animate(rt, s, 1);
  GameObject* enemy = s.enemies[0];
  // Renders a new id picture on each call, so a change made just before it shows without running a
  // frame. Pixels of the root's descendants count too.
  auto pixelsOf = [&](GameObject* root) {
    IdImage ids = desktop().RenderIds(rt);
    return ids.CountPixels([root](const GameObject& g) { return g.transform().IsChildOf(root->transform()); });
  };
  // The enemy must be clearly visible to begin with, or the zeros expected below would prove
  // nothing.
  ASSERT_GT(pixelsOf(enemy), 200);

  // The cases run one after another on the same enemy, so each `show` has to undo its `hide` or
  // the next case starts from a hidden enemy. The last one leaves the renderers on layer 5 and
  // only opens the mask again: ~(1 << 5) clears the bit of that layer alone, and ~0 lets every
  // layer through.
  struct Case {
    const char* what;
    std::function<void()> hide, show;
  } cases[] = {
      {"renderers disabled",
       [&] { for (auto* r : enemy->GetComponentsInChildren<MeshRenderer>()) r->SetEnabled(false); },
       [&] { for (auto* r : enemy->GetComponentsInChildren<MeshRenderer>()) r->SetEnabled(true); }},
      {"object inactive", [&] { enemy->SetActive(false); }, [&] { enemy->SetActive(true); }},
      {"behind the camera",
       [&] { enemy->transform().SetPosition({0, 0, -30}); },
       [&] { enemy->transform().SetPosition({-3.2f, 0, 8}); }},
      {"layer outside the culling mask",
       [&] { for (auto* r : enemy->GetComponentsInChildren<MeshRenderer>()) r->gameObject().layer = 5; s.camera->cullingMask = ~(1 << 5); },
       [&] { s.camera->cullingMask = ~0; }},
  };
  for (Case& c : cases) {
    c.hide();
    EXPECT_EQ(pixelsOf(enemy), 0) << c.what;
    c.show();
    EXPECT_GT(pixelsOf(enemy), 200) << "back after: " << c.what;
  }

  // A custom mesh with vertex colours is told apart by its own id, not by its colours.
  auto data = std::make_shared<MeshData>(MeshData::Primitive(PrimitiveType::Box));
  // One colour for each vertex, filled in before the data is handed to the mesh.
  data->colors.assign(data->vertices.size(), Color{0.3f, 0.6f, 0.9f, 1});
  GameObject* painted = GameObject::Create("Painted");
  painted->transform().SetPosition({0, 7.5f, 4});
  painted->AddComponent<MeshRenderer>(Mesh::Custom(data), Material{});
  {
    IdImage ids = desktop().RenderIds(rt);
    // ObjectAt takes rows from the top, as a picture does, so the screen point's y is flipped here
    // too.
    Vector3 at = s.camera->WorldToScreenPoint({0, 7.5f, 4});
    EXPECT_EQ(ids.ObjectAt(int(at.x), kHeight - 1 - int(at.y)), painted);
  }

  // A part mirrored by a negative scale still shows its outside.
  GameObject* mirrored = Part("Mirrored", PrimitiveType::Box, {2, 7, 4}, {-1, 1, 1}, Color::red(), nullptr);
  // The same box on the other side of x = 0, at equal height and depth, serves as the measure for
  // the mirrored one. With 2000 pixels here, the mirrored box may cover 1700 to 2300.
  GameObject* plain = Part("Plain", PrimitiveType::Box, {-2, 7, 4}, {1, 1, 1}, Color::red(), nullptr);
  int m = pixelsOf(mirrored), p = pixelsOf(plain);
  EXPECT_GT(p, 1000);
  EXPECT_NEAR(float(m), float(p), float(p) * 0.15f);
}

TEST_F(SceneRenderTest, ShadowsDarkenTheGroundUnderABlockAndFogVeilsFarThings) {
  Runtime rt;
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetLocalEulerAngles({90, 0, 0});  // straight down
  Light& light = sun->AddComponent<Light>();
  Part("Ground", PrimitiveType::Plane, {0, 0, 0}, {10, 1, 10}, Color{0.6f, 0.6f, 0.6f, 1}, nullptr);
  Part("Block", PrimitiveType::Box, {0, 2, 12}, {3, 0.5f, 3}, Color::white(), nullptr);
  GameObject* far = Part("Far", PrimitiveType::Box, {-6, 6, 120}, {8, 8, 8}, Color::white(), nullptr);
  GameObject* eye = GameObject::Create("Camera");
  eye->transform().SetPosition({0, 6, 0});
  eye->transform().SetLocalEulerAngles({20, 0, 0});
  Camera& camera = eye->AddComponent<Camera>();
  rt.Frame();

  // The block spans x -1.5..1.5 and z 10.5..13.5, so the first point lies under its middle and the
  // second 3 units clear of its edge. The camera does see the first: its line of sight passes z
  // 10.5 at height 0.75, below the block's underside at 1.75.
  const Vector3 underBlock{0, 0, 12}, openGround{4.5f, 0, 12};
  desktop().DrawFrame(rt);
  GlImage shaded = desktop().ReadPixels();
  Keep("shadow-and-fog");
  // Only the light's setting changes and no frame runs in between, so any difference between the
  // two pictures comes from the shadow.
  light.shadows = LightShadows::None;
  desktop().DrawFrame(rt);
  GlImage unshaded = desktop().ReadPixels();
  // The ground under the block loses most of its light; the open ground keeps all of it.
  EXPECT_LT(Brightness(PixelAt(shaded, camera, underBlock)), Brightness(PixelAt(unshaded, camera, underBlock)) * 0.75f);
  EXPECT_NEAR(Brightness(PixelAt(shaded, camera, openGround)), Brightness(PixelAt(unshaded, camera, openGround)), 2.0f);

  // Thick fog turns the far block into the fog's colour; without fog it is its own white.
  RenderSettings& rs = RenderSettings::Current();
  rs.fogColor = Color{0.2f, 0.4f, 0.9f, 1};
  // The middle of the face towards the camera: the box is 8 deep, so its front lies 4 nearer than
  // its centre, at z 116.
  const Vector3 farCentre = far->transform().position() + Vector3{0, 0, -4};
  Rgba clear = PixelAt(unshaded, camera, farCentre);
  rs.fog = true;
  rs.fogMode = FogMode::ExponentialSquared;
  // Squared exponential fog leaves exp(-(density * distance)^2) of an object's own colour. At
  // about 116 units that is exp(-2.32^2), roughly 0.005, so the white box all but vanishes.
  rs.fogDensity = 0.02f;
  desktop().DrawFrame(rt);
  Rgba fogged = PixelAt(desktop().ReadPixels(), camera, farCentre);
  // The fog colour in bytes: 0.2 * 255 = 51 and 0.9 * 255 = 229.5. The tolerances leave room for
  // the trace of white that remains and for rounding.
  EXPECT_NEAR(fogged.r, 51, 12);
  EXPECT_NEAR(fogged.b, 230, 15);
  EXPECT_GT(clear.r, fogged.r + 60);
}

TEST_F(SceneRenderTest, EveryEffectKindShowsOnScreen) {
  EffectLooks::Register();
  struct Case {
    const char* what;
    std::function<void(GameObject&)> make;
  } cases[] = {
      {"explosion", [](GameObject& g) { g.AddComponent<ParticleSystem>(EffectLooks::kExplosion); }},
      {"blood", [](GameObject& g) { g.AddComponent<ParticleSystem>(EffectLooks::kBlood); }},
      {"sparks", [](GameObject& g) { g.AddComponent<ParticleSystem>(EffectLooks::kSparks); }},
      {"coins", [](GameObject& g) { g.AddComponent<ParticleSystem>(EffectLooks::kCoins); }},
      {"water splash", [](GameObject& g) { g.AddComponent<ParticleSystem>(EffectLooks::kWaterSplash); }},
      {"confetti", [](GameObject& g) { g.AddComponent<ParticleSystem>(EffectLooks::kConfetti); }},
      {"trail",
       [](GameObject& g) {
         auto& t = g.AddComponent<TrailRenderer>();
         t.startWidth = 0.2f;
         t.startColor = Color{1, 0.2f, 0.2f, 1};
         // The object stands still, so the trail's points are laid by hand, from x -2 to 1.6 in
         // steps of 0.4.
         for (int i = 0; i < 10; ++i) t.AddPosition({-2 + 0.4f * float(i), 1.5f, 8});
       }},
      {"line",
       [](GameObject& g) {
         auto& l = g.AddComponent<LineRenderer>();
         l.startColor = l.endColor = Color{1, 0.9f, 0.2f, 1};
         l.SetPositions(std::vector<Vector3>{{-2, 2, 8}, {0, 3, 8}, {2, 2, 8}});
       }},
  };
  for (Case& c : cases) {
    Runtime rt;
    GameObject* eye = GameObject::Create("Camera");
    eye->transform().SetPosition({0, 2, 0});
    eye->AddComponent<Camera>();
    GameObject::Create("Sun")->AddComponent<Light>();
    rt.Frame();
    desktop().DrawFrame(rt);
    // The empty view, taken before the effect exists. It is the reference for both checks: the
    // effect must change it, and under a canvas must leave it as it was.
    GlImage before = desktop().ReadPixels();

    GameObject* effect = GameObject::Create(c.what);
    effect->transform().SetPosition({0, 2, 8});
    // Turns the object's forward axis straight up, the reverse of the 90 degrees that point a sun
    // down.
    effect->transform().SetLocalEulerAngles({-90, 0, 0});
    c.make(*effect);
    rt.Frames(6);
    desktop().DrawFrame(rt);
    GlImage after = desktop().ReadPixels();
    EXPECT_GT(Changed(before, after), 60) << c.what;

    // A particle effect on an interface canvas is the interface's to draw, in canvas pixels.
    if (!effect->GetComponent<ParticleSystem>()) continue;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    // No frame runs between this and the next draw, so the particles have not aged: if they vanish
    // from the picture, the new parent is the reason and not the end of their life.
    effect->transform().SetParent(&canvas->transform(), true);
    desktop().DrawFrame(rt, false);
    EXPECT_LT(Changed(before, desktop().ReadPixels()), 10) << c.what << " under a canvas";
  }
}

TEST_F(SceneRenderTest, TheBowBendsWithItsBlendShape) {
  Runtime rt;
  TestScene s = BuildTestScene(0, 0);
  rt.Frame();
  // Measures the bow's outline in a new id picture, so a changed weight counts at once, and arrows
  // or background cannot widen the rectangle.
  auto bowPixels = [&] {
    IdImage ids = desktop().RenderIds(rt);
    return ids.BoundsOf([&](const GameObject& g) { return &g == &s.bow->gameObject(); });
  };
  Rect straight = bowPixels();
  ASSERT_GT(straight.height, 100);
  s.bow->SetBlendShapeWeight(0, 100);
  Rect drawn = bowPixels();
  // Pulled, the limbs come in.
  EXPECT_LT(drawn.height, straight.height - 20);
}

TEST_F(SceneRenderTest, MultisamplingSmoothsEdgesAndKeepsThePicture) {
  Runtime rt;
  TestScene s = BuildTestScene(6, 6);
  Animate(rt, s, 3);
  auto draw = [&](int samples) {
    desktop().SetSamples(samples);
    desktop().DrawFrame(rt);
    return desktop().ReadPixels();
  };
  // The sharp picture is drawn first, so the window still holds the smooth one when it is kept
  // below.
  GlImage sharp = draw(1), smooth = draw(4);
  Keep("multisampled");
  // The sample count belongs to the desktop and not to this test's Runtime, so it is put back for
  // whatever is drawn next.
  desktop().SetSamples(1);
  EXPECT_EQ(desktop().samples(), 1);
  // Same scene: only edge pixels change, and an edge gains in-between shades.
  EXPECT_LT(Changed(sharp, smooth), int(sharp.pixels.size() / 20));
  auto shades = [](const GlImage& image) {
    std::set<int> seen;
    // Exact colours this time, without dropping low bits, since the blends along an edge are what
    // is being counted. Every second row of the middle column is sampled.
    for (int y = 0; y < image.height; y += 2) seen.insert(image.at(kWidth / 2, y).r << 16 | image.at(kWidth / 2, y).g << 8 | image.at(kWidth / 2, y).b);
    return seen.size();
  };
  EXPECT_GT(shades(smooth), shades(sharp));
}

TEST_F(SceneRenderTest, AScreenshotIsAnOpaquePngOfTheWindowAndABadPathIsRefused) {
  Runtime rt;
  TestScene s = BuildTestScene(2, 2);
  rt.Frame();
  desktop().DrawFrame(rt);
  std::string path = Keep("png-check");
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for four bytes a pixel whatever the file stores, which the indexes below
  // depend on; `channels` receives the file's own count.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  // Nothing has been drawn since the file was saved, so this is the same frame.
  GlImage frame = desktop().ReadPixels();
  // Row 0 of the file is the top of the screen.
  EXPECT_EQ(data[0], frame.at(0, 0).r);
  // Blue of the first pixel in the last row. Checking both the top and the bottom row catches a
  // picture saved upside down, provided the two corners differ.
  EXPECT_EQ(data[(size_t(h - 1) * size_t(w)) * 4 + 2], frame.at(0, h - 1).b);
  EXPECT_EQ(data[3], 255);
  stbi_image_free(data);

  std::string error;
  // A failed save must return false and name the path in the message, so that the user can tell
  // which file was refused.
  EXPECT_FALSE(desktop().SaveScreenshot("/nonexistent-dir/shot.png", &error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace wb::testing_desktop
