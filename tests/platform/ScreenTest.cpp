/*
 * Checks the screen's size and safe area, and the placement of markers for targets outside the
 * view. Screen keeps global state, so the fixture resets it after each test, and the marker tests
 * rely on the default 720 by 1280. OffScreenKit first decides whether a screen point is visible,
 * then finds where the line from the centre to it meets an inner rectangle.
 */
#include <gtest/gtest.h>

#include "platform/Screen.h"

#include <cmath>

#include "platform/Effects.h"
#include "platform/Scene.h"

namespace wb {
namespace {

struct ScreenTest : ::testing::Test {
  void TearDown() override { Screen::ResetToDefaults(); }
};

TEST_F(ScreenTest, HeadlessIsAPortraitPhoneAndTheBackendCanResizeIt) {
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(Screen::height(), 1280);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 720, 1280));
  Screen::SetSize(1080, 1920);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920));  // a full safe area follows the size
  Screen::SetSafeArea({0, 60, 1080, 1800});
  Screen::SetSize(1080, 1700);
  // The area ran from y 60 to 1860. On a screen 1700 high it is cut to 1700 - 60 = 1640, with the
  // top inset intact.
  EXPECT_EQ(Screen::safeArea(), Rect(0, 60, 1080, 1640));  // a real inset is kept, clipped
  // Zero and negative sizes become 1, so later divisions by the size stay defined.
  Screen::SetSize(0, -3);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
  const Rect safe = Screen::safeArea();
  Screen::SetDpi(-1);
  // A NaN or a negative density is ignored, leaving the last safe area and the default density.
  Screen::SetSafeArea({NAN, 0, 1, 1});
  EXPECT_EQ(Screen::dpi(), Screen::kDefaultDpi);
  EXPECT_EQ(Screen::safeArea(), safe);
}

TEST_F(ScreenTest, OnlyPointsStrictlyInsideTheScreenAndInFrontAreVisible) {
  // Points exactly on an edge, or at depth zero, count as outside.
  struct Case { Vector3 p; bool visible; } cases[] = {
      {{360, 640, 5}, true},  {{1, 1, 0.1f}, true},    {{0, 640, 5}, false},  {{720, 640, 5}, false},
      {{360, 0, 5}, false},   {{360, 1280, 5}, false}, {{360, 640, 0}, false}, {{360, 640, -5}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(OffScreenKit::IsVisible(c.p), c.visible) << c.p.x << "," << c.p.y << "," << c.p.z;
}

TEST_F(ScreenTest, MarkersSitOnTheInnerRectangleTowardsTheTarget) {
  // The bounds are half sizes: 0.9 * 360 = 324 and 0.9 * 640 = 576. The rectangle therefore runs
  // from 36 to 684 in x and from 64 to 1216 in y.
  const Vector3 centre = OffScreenKit::ScreenCentre(), bounds = OffScreenKit::ScreenBounds(0.9f);
  ASSERT_EQ(centre, Vector3(360, 640, 0));
  ASSERT_EQ(bounds, Vector3(324, 576, 0));
  const float pi = Mathf::PI;
  // For the shallow case the offset from the centre is (-460, -540). Scaled to reach x = -324 it
  // has y = -380.3, inside 576, so the side is hit at y 259.7. The steep case, (40, -2640), meets
  // the bottom first, at x 368.7.
  struct Case { const char* what; Vector3 screen, edge; float angle; } cases[] = {
      {"right", {1000, 640, 5}, {684, 640, 0}, 0},
      {"straight up", {360, 2000, 5}, {360, 1216, 0}, pi / 2},
      {"straight down", {360, -900, 5}, {360, 64, 0}, -pi / 2},
      {"shallow down-left hits the side", {-100, 100, 5}, {36, 640 - 324 * 540.0f / 460.0f, 0}, std::atan2(-540.0f, -460.0f)},
      {"steep down-right hits the bottom", {400, -2000, 5}, {360 + 576 * 40.0f / 2640.0f, 64, 0}, std::atan2(-2640.0f, 40.0f)},
      {"behind on the right is mirrored to the left", {1000, 640, -5}, {36, 640, 0}, pi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OffScreenKit::EdgePlacement e = OffScreenKit::EdgePositionAndAngle(c.screen, centre, bounds);
    EXPECT_NEAR(e.position.x, c.edge.x, 0.01f);
    EXPECT_NEAR(e.position.y, c.edge.y, 0.01f);
    EXPECT_EQ(e.position.z, 0);
    EXPECT_NEAR(std::cos(e.angle), std::cos(c.angle), 1e-5f);  // π and −π point the same way
    EXPECT_NEAR(std::sin(e.angle), std::sin(c.angle), 1e-5f);
  }
}

TEST_F(ScreenTest, ATargetBehindAndToTheRightIsMarkedOnTheRightEdge) {
  Runtime rt;
  Camera& cam = GameObject::Create("cam")->AddComponent<Camera>();
  // Perspective division by a negative depth flips the point to the left of the screen. The
  // placement must mirror it back, so the marker ends on the right.
  Vector3 s = cam.WorldToScreenPoint({5, 0, -10});
  EXPECT_LT(s.z, 0);
  EXPECT_FALSE(OffScreenKit::IsVisible(s));
  auto e = OffScreenKit::EdgePositionAndAngle(s, OffScreenKit::ScreenCentre(), OffScreenKit::ScreenBounds(0.9f));
  EXPECT_NEAR(e.position.x, 684, 0.01f);
  EXPECT_TRUE(OffScreenKit::IsVisible(cam.WorldToScreenPoint({0.5f, 0, 10})));
}

}  // namespace
}  // namespace wb
