// Interface: canvas scaling, rectangle layout on any screen shape, layout groups, where presses
// go (and that the world does not see them), pressing by name, the draw list and the state dump.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/Input.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Tween.h"
#include "platform/Ui.h"
#include "platform/ui/UiGeometry.h"

namespace wb {
namespace {

// Compares the four fields one by one, so a failure shows which edge or size is off. A failure is
// reported at these lines, not at the caller's, which is why looping tests add a SCOPED_TRACE. The
// tolerance takes up the rounding of scaled coordinates.
void ExpectRect(const Rect& got, const Rect& want, float tol = 0.01f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.width, want.width, tol);
  EXPECT_NEAR(got.height, want.height, tol);
}

// Each test gets its own Runtime through the rt member, so scene objects do not carry over. The
// screen and the log are reached through static calls instead and have to be put back by hand in
// SetUp and TearDown.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    // The press-by-name test searches the recent log for a message, so text left by an earlier
    // test must be gone.
    Log::ClearRecent();
  }
  void TearDown() override {
    // Several tests change the size, and one the density and safe area too; the fixed pixel
    // numbers elsewhere hold only on the default screen.
    Screen::ResetToDefaults();
    Log::SetQuiet(false);
  }

  Canvas& MakeCanvas(const char* name, int order = 0) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<RectTransform>();
    Canvas& c = g->AddComponent<Canvas>();
    c.sortingOrder = order;
    return c;
  }
  // Both anchors start at the same point, so `size` is the widget's real size. A test that wants
  // stretching moves anchorMax afterwards, and from then on sizeDelta is the difference from the
  // anchored span: -40 means 40 units narrower than the parent.
  static RectTransform& Widget(const char* name, Component& parent, Vector2 anchor, Vector2 pos, Vector2 size,
                               Vector2 pivot = {0.5f, 0.5f}) {
    RectTransform& r = GameObject::Create(name, &parent.transform())->AddComponent<RectTransform>();
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = pivot;
    r.sizeDelta = size;
    r.SetAnchoredPosition(pos);
    return r;
  }
  // A 200 × 100 button centred at `pos` from its parent's centre, counting its clicks.
  Button& MakeButton(const char* name, Component& parent, Vector2 pos = {}, int* clicks = nullptr) {
    RectTransform& r = Widget(name, parent, {0.5f, 0.5f}, pos, {200, 100});
    // The image is what a press hits: with it disabled, or no longer a raycast target, presses
    // pass through the button.
    r.gameObject().AddComponent<Image>();
    Button& b = r.gameObject().AddComponent<Button>();
    // The counter is held by address, so it must outlive every press the test makes.
    if (clicks) b.onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  ScriptedInput& in() { return InputService::Get().script(); }
  // Runs the frames as well as queuing the tap, so that click counts can be checked straight after
  // the call.
  void Tap(Vector2 p) {
    in().Tap(p);
    rt.Frames(2);
  }

  Runtime rt;
  // Middle of the default 720 × 1280 screen. The canvas scale is 1 there, so canvas units and
  // pixels are the same in tests that leave the screen alone.
  const Vector2 centre{360, 640};
};

// The ratios to the 720 × 1280 reference decide the scale. For 1080 × 2340 they are 1.5 by width
// and about 1.828 by height: Expand takes the smaller, Shrink the larger, and Match goes from
// width at 0 to height at 1. Halfway is the geometric mean, √(1.5 × 1.828) ≈ 1.656, not the
// average.
TEST_F(UiTest, TheScalerFitsTheReferenceScreenOnEveryShape) {
  struct Case { CanvasScaler::ScreenMatchMode mode; float match; Vector2 screen; float scale; } cases[] = {
      {CanvasScaler::ScreenMatchMode::Expand, 0, {720, 1280}, 1},
      {CanvasScaler::ScreenMatchMode::Expand, 0, {1080, 1920}, 1.5f},
      {CanvasScaler::ScreenMatchMode::Expand, 0, {1080, 2340}, 1.5f},        // tall phone: limited by width
      {CanvasScaler::ScreenMatchMode::Expand, 0, {1280, 720}, 0.5625f},     // landscape window: by height
      {CanvasScaler::ScreenMatchMode::Shrink, 0, {1280, 720}, 1280 / 720.0f},
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, {1080, 2340}, 1.5f},
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, {1080, 2340}, 2340 / 1280.0f},
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, {1080, 2340}, std::sqrt(1.5f * 2340 / 1280.0f)},
  };
  for (const Case& c : cases) {
    // No canvas is needed, as ScaleFor works from the size it is given. The reference size and the
    // scaling mode are left at their defaults, so changing those defaults breaks this table.
    CanvasScaler s;
    s.screenMatchMode = c.mode;
    s.matchWidthOrHeight = c.match;
    EXPECT_NEAR(s.ScaleFor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  CanvasScaler constant;
  constant.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  constant.scaleFactor = 2;
  // The screen size must play no part here; fitted to the reference, a 100 × 100 screen would give
  // about 0.078.
  EXPECT_EQ(constant.ScaleFor({100, 100}), 2);
  constant.scaleFactor = -1;
  EXPECT_EQ(constant.ScaleFor({100, 100}), 1);  // a broken setting falls back to 1:1
}

TEST_F(UiTest, AnchoredWidgetsKeepToTheirCornersAndEdgesOnEveryScreenShape) {
  Canvas& canvas = MakeCanvas("Canvas");
  // Anchor and pivot are both the top-right corner, so the box ends 50 units short of it and
  // starts 150 units in. At 1080 × 2340 the scale is 1.5, which puts its left edge at 1080 - 225 =
  // 855.
  RectTransform& corner = Widget("Corner", canvas, {1, 1}, {-50, -50}, {100, 100}, {1, 1});
  RectTransform& bar = Widget("Bar", canvas, {0, 0}, {0, 20}, {-40, 100}, {0.5f, 0});
  bar.anchorMax = {1, 0};  // stretches along the bottom, 20 units in from each side
  RectTransform& inBar = Widget("InBar", bar, {0.5f, 0.5f}, {10, 0}, {50, 50});
  for (Vector2 screen : {Vector2(720, 1280), Vector2(1080, 2340), Vector2(1280, 720)}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    Screen::SetSize(int(screen.x), int(screen.y));
    // MakeCanvas adds no CanvasScaler, yet the canvas is expected to scale as Expand does, by the
    // smaller ratio.
    const float s = std::min(screen.x / 720, screen.y / 1280);
    ExpectRect(corner.screenRect(), {screen.x - 150 * s, screen.y - 150 * s, 100 * s, 100 * s});
    ExpectRect(bar.screenRect(), {20 * s, 20 * s, screen.x - 40 * s, 100 * s});
    // The bar's centre is half the screen across and 20 + 50 = 70 units up. The 50-unit box sits
    // 10 to the right of it, and taking off half its size gives -15 and 45 units for its corner.
    ExpectRect(inBar.screenRect(), {screen.x / 2 + (10 - 25) * s, (20 + 50 - 25) * s, 50 * s, 50 * s});
    // Resizing the screen must not write back into the position that was set.
    EXPECT_EQ(corner.anchoredPosition(), Vector2(-50, -50));
    // rect() is in canvas units, not pixels: at 1280 × 720 the canvas is 1280 / 0.5625 ≈ 2275.6
    // units wide, which leaves the bar about 2235.6.
    EXPECT_NEAR(bar.rect().width, screen.x / s - 40, 0.01f);
  }
}

// Phone screens with a notch and rounded corners (a simulated safe-area inset): what is anchored
// to an edge keeps clear of the inset, what stretches over the whole screen still fills it, at
// the phone sizes the game meets.
TEST_F(UiTest, RootWidgetsAnchorInTheSafeAreaAndFullScreenBackgroundsStillFillTheScreen) {
  Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& top = Widget("TopBar", canvas, {0, 1}, {0, 0}, {0, 120}, {0.5f, 1});
  top.anchorMax = {1, 1};  // stretches along the top
  // Zero size over anchors from corner to corner means exactly as large as the parent, with no
  // margin.
  RectTransform& background = Widget("Background", canvas, {0, 0}, {0, 0}, {0, 0});
  background.anchorMax = {1, 1};
  RectTransform& corner = Widget("Corner", canvas, {1, 0}, {-10, 10}, {100, 100}, {1, 0});
  struct Case {
    Vector2 screen;
    Rect safe;  // pixels
  } cases[] = {
      {{1080, 2400}, {0, 90, 1080, 2400 - 90 - 140}},   // a notch above, a gesture bar below
      {{720, 1600}, {24, 48, 720 - 48, 1600 - 48 - 60}},  // rounded corners on every side
      {{1080, 2400}, {0, 0, 1080, 2400}},                 // no inset: as before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    Screen::SetSize(int(c.screen.x), int(c.screen.y));
    Screen::SetDpi(420);
    Screen::SetSafeArea(c.safe);
    // Read from the canvas instead of worked out. On the 720 × 1600 case the full width gives 1
    // and the safe width 672 / 720 ≈ 0.933, and this test does not settle which one the canvas
    // uses.
    const float s = canvas.scaleFactor();
    const Rect bar = top.screenRect();
    // In the first case the safe area ends at 90 + 2170 = 2260, and the bar's top edge must lie
    // there, not at 2400.
    EXPECT_NEAR(bar.yMax(), c.safe.yMax(), 0.5f) << "below the notch";
    EXPECT_NEAR(bar.height, 120 * s, 0.5f);
    EXPECT_NEAR(bar.x, 0, 0.5f);  // stretched right across: the bar's colour reaches both edges
    EXPECT_NEAR(bar.width, c.screen.x, 0.5f);
    // Stretched on both axes, the background ignores the inset altogether, while the bar above
    // ignores it only sideways.
    ExpectRect(background.screenRect(), {0, 0, c.screen.x, c.screen.y});
    const Rect box = corner.screenRect();
    EXPECT_NEAR(box.xMax(), c.safe.xMax() - 10 * s, 0.5f);
    EXPECT_NEAR(box.y, c.safe.y + 10 * s, 0.5f);
    EXPECT_TRUE(Rect(c.safe).Contains(box.center()));
  }
}

TEST_F(UiTest, WidgetsFollowTheirTransformsAndKeepTheirAnchoredPositionsWhenParentsChange) {
  Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& panel = Widget("Panel", canvas, {0.5f, 0.5f}, {}, {400, 400});
  RectTransform& child = Widget("Child", panel, {0, 1}, {10, -10}, {40, 20}, {0, 1});
  // The panel's top-left corner is at (160, 840). Ten units in from it puts the child's top-left
  // at (170, 830), and its height of 20 brings the lower edge to 810.
  ExpectRect(child.screenRect(), {170, 810, 40, 20});

  panel.sizeDelta = {600, 600};  // the child stays 10 units in from the panel's top-left corner
  // Read before any frame has run: screenRect must reflect the new panel size at once, while the
  // Transform values are checked only after the frame below.
  ExpectRect(child.screenRect(), {70, 910, 40, 20});
  rt.Frame();
  // Local position runs from the parent's pivot to the child's own, here its top-left corner: 70 -
  // 360 = -290 and 930 - 640 = 290.
  EXPECT_EQ(child.transform().localPosition(), Vector3(-290, 290, 0));  // the layout pass moved the Transform
  EXPECT_EQ(child.transform().position(), Vector3(70, 930, 0));         // world positions are screen pixels

  child.transform().SetLocalPosition({-285, 290, 0});  // moving the Transform moves the widget
  // Five units to the right in local space are five more in the anchored position, so 10 becomes
  // 15.
  EXPECT_EQ(child.anchoredPosition(), Vector2(15, -10));
  child.transform().SetPosition({100, 100, 0});
  // The position set is that of the top-left pivot, so the rectangle hangs below it, from 80 to
  // 100.
  ExpectRect(child.screenRect(), {100, 80, 40, 20});

  Tweens::AnchorPos(&child, {100, -100}, 0.5f).SetEase(Ease::Linear);
  // At 60 frames a second, 40 frames are about 0.67 s, enough for the half-second tween to end
  // exactly on its target.
  rt.Frames(40);
  EXPECT_EQ(child.anchoredPosition(), Vector2(100, -100));

  RectTransform& other = Widget("Other", canvas, {0, 0}, {100, 100}, {50, 50});
  const Rect before = child.screenRect();
  child.transform().SetParent(&other.transform(), true);  // keeping its world pose keeps its place
  ExpectRect(child.screenRect(), before);
  // Checked again after a frame, because the layout pass must not pull the widget back to where
  // its old anchoring would put it.
  rt.Frame();
  ExpectRect(child.screenRect(), before);
  const Vector2 underOther = child.anchoredPosition();
  // The same anchored position now counts from the panel's corner, so this time the widget does
  // move on the screen.
  child.transform().SetParent(&panel.transform(), false);  // keeping its local values keeps its anchoring
  EXPECT_EQ(child.anchoredPosition(), underOther);
  child.SetAnchoredPosition({100, -100});

  panel.transform().SetLocalScale({0.5f, 0.5f, 1});  // scale works about the pivot, down the tree
  ExpectRect(panel.screenRect(), {210, 490, 300, 300});
  // Everything below the panel is halved. Its top is now at 790, the child's offset of 100 becomes
  // 50, and its 40 × 20 size becomes 20 × 10.
  ExpectRect(child.screenRect(), {210 + 50, 790 - 50 - 10, 20, 10});
}

TEST_F(UiTest, LayoutGroupsPlaceTheirActiveChildrenInRowsColumnsAndGrids) {
  Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& rowPanel = Widget("Row", canvas, {0.5f, 0.5f}, {}, {400, 100});
  auto& row = rowPanel.gameObject().AddComponent<HorizontalLayoutGroup>();
  // The order is left, right, top, bottom: the checks below find 10 at the left and 5 at the top.
  row.padding = {10, 0, 5, 0};
  row.spacing = 20;
  RectTransform* kids[4];
  const float widths[4] = {100, 50, 70, 100};
  // The children start far from where the row will put them, so a layout that leaves their
  // positions alone fails.
  for (int i = 0; i < 4; ++i) kids[i] = &Widget("k", rowPanel, {0.5f, 0.5f}, {300, 300}, {widths[i], 40});
  kids[2]->gameObject().SetActive(false);  // inactive children take no room
  const Rect p = rowPanel.screenRect();    // (160, 590) – (560, 690)
  // Runs the layout directly, without a frame.
  UiSystem::Get().UpdateLayout();
  ExpectRect(kids[0]->screenRect(), {p.x + 10, p.yMax() - 5 - 40, 100, 40});
  ExpectRect(kids[1]->screenRect(), {p.x + 130, p.yMax() - 45, 50, 40});
  // The inactive child costs neither its width nor a gap: 10 + 100 + 20 + 50 + 20 = 200.
  ExpectRect(kids[3]->screenRect(), {p.x + 200, p.yMax() - 45, 100, 40});

  row.childAlignment = TextAnchor::MiddleCenter;  // 290 of 390 used: the block moves 50 in, and down the middle
  UiSystem::Get().UpdateLayout();
  // Down the middle: 100 less the top padding of 5 leaves 95, the child takes 40, and half of the
  // remaining 55 is 27.5.
  ExpectRect(kids[0]->screenRect(), {p.x + 60, p.yMax() - 5 - 27.5f - 40, 100, 40});

  RectTransform& colPanel = Widget("Column", canvas, {0.5f, 0.5f}, {}, {300, 500});
  auto& col = colPanel.gameObject().AddComponent<VerticalLayoutGroup>();
  col.spacing = 10;
  // The two flags together override the children's own width of 20; their heights are not
  // controlled and stay 60 and 30.
  col.childControlWidth = col.childForceExpandWidth = true;
  RectTransform& a = Widget("a", colPanel, {0.5f, 0.5f}, {}, {20, 60});
  RectTransform& b = Widget("b", colPanel, {0.5f, 0.5f}, {}, {20, 30});
  const Rect q = colPanel.screenRect();
  rt.Frame();
  ExpectRect(a.screenRect(), {q.x, q.yMax() - 60, 300, 60});  // stretched across, stacked from the top
  ExpectRect(b.screenRect(), {q.x, q.yMax() - 100, 300, 30});

  RectTransform& gridPanel = Widget("Grid", canvas, {0.5f, 0.5f}, {}, {500, 500});
  auto& grid = gridPanel.gameObject().AddComponent<GridLayoutGroup>();
  grid.cellSize = {50, 50};
  grid.spacing = {10, 10};
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  // The panel has room for eight columns of 50 with gaps of 10, so the third cell wraps because of
  // this count and not for lack of space. Cells take cellSize, not their own 10 × 10.
  grid.constraintCount = 2;
  RectTransform* cells[3];
  for (auto& c : cells) c = &Widget("cell", gridPanel, {0.5f, 0.5f}, {}, {10, 10});
  const Rect g = gridPanel.screenRect();
  rt.Frame();
  ExpectRect(cells[0]->screenRect(), {g.x, g.yMax() - 50, 50, 50});
  ExpectRect(cells[1]->screenRect(), {g.x + 60, g.yMax() - 50, 50, 50});
  ExpectRect(cells[2]->screenRect(), {g.x, g.yMax() - 110, 50, 50});
}

TEST_F(UiTest, ImagesSizeToTheirSpritesAndClampTheirFill) {
  Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& r = Widget("Bow", canvas, {0, 0}, {}, {10, 10});
  r.anchorMax = {1, 1};
  Image& image = r.gameObject().AddComponent<Image>();
  image.SetNativeSize();  // no sprite: nothing changes
  EXPECT_EQ(r.anchorMax, Vector2(1, 1));
  image.sprite = {"bow_locked_3", {256, 128}};
  image.SetNativeSize();
  // The size must be the sprite's own even though the widget was stretched over its parent.
  EXPECT_EQ(r.size(), Vector2(256, 128));
  image.SetFillAmount(1.7f);
  EXPECT_EQ(image.fillAmount(), 1);
  image.SetFillAmount(-2);
  EXPECT_EQ(image.fillAmount(), 0);
  // NaN compares false with everything, so a plain clamp could let it through; it has to end as 0.
  image.SetFillAmount(NAN);
  EXPECT_EQ(image.fillAmount(), 0);
  image.preserveAspect = true;
  // The sprite is 2:1. In a square the width limits it, giving 100 × 50 with 25 spare above and
  // below; in 100 × 20 the height does, giving 40 × 20 with 30 spare on each side.
  ExpectRect(image.DrawnRect({0, 0, 100, 100}), {0, 25, 100, 50});
  ExpectRect(image.DrawnRect({0, 0, 100, 20}), {30, 0, 40, 20});
}

// The counters are never reset, so each expected number includes the taps before it.
TEST_F(UiTest, APressGoesToTheTopmostButtonBySortingOrderThenHierarchy) {
  int aClicks = 0, bClicks = 0;
  Canvas& first = MakeCanvas("First", 5);
  Canvas& second = MakeCanvas("Second", 0);
  MakeButton("A", first, {}, &aClicks);
  MakeButton("B", second, {}, &bClicks);
  Tap(centre);
  EXPECT_EQ(aClicks, 1);  // the higher sorting order wins though it was made first
  EXPECT_EQ(bClicks, 0);
  first.sortingOrder = 0;
  Tap(centre);
  EXPECT_EQ(bClicks, 1);  // equal orders: the later canvas in the hierarchy is on top

  int lowClicks = 0, highClicks = 0;
  // Order 9 puts this canvas above the first two, which still have buttons at the same spot.
  Canvas& third = MakeCanvas("Third", 9);
  Button& low = MakeButton("Low", third, {}, &lowClicks);
  // High spans x from 310 to 510 and Low from 260 to 460, so both cover the centre at 360.
  MakeButton("High", third, {50, 0}, &highClicks);
  Tap(centre);
  EXPECT_EQ(highClicks, 1);  // later siblings draw, and take presses, on top
  low.transform().SetAsLastSibling();
  Tap(centre);
  EXPECT_EQ(lowClicks, 1);
  // x = 500 is past Low's right edge at 460 but inside High, which ends at 510.
  Tap({centre.x + 140, centre.y});  // only the other one reaches this far
  EXPECT_EQ(highClicks, 2);
}

// `through` says whether the press should reach the lower button. In the last two cases it reaches
// neither: the locked button still catches the press but does not act on it.
TEST_F(UiTest, HiddenOrTransparentWidgetsLetThePressThroughButALockedButtonStillCoversWhatIsBeneath) {
  struct Case {
    const char* what;
    void (*change)(Button& top);
    bool through;
  } cases[] = {
      {"inactive", [](Button& t) { t.gameObject().SetActive(false); }, true},
      {"canvas disabled", [](Button& t) { t.GetComponentInParent<Canvas>()->SetEnabled(false); }, true},
      {"image no raycast target", [](Button& t) { t.GetComponent<Image>()->raycastTarget = false; }, true},
      {"image disabled", [](Button& t) { t.GetComponent<Image>()->SetEnabled(false); }, true},
      {"group lets raycasts through", [](Button& t) { t.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false; }, true},
      {"scaled to nothing", [](Button& t) { t.transform().SetLocalScale(Vector3::zero()); }, true},
      {"not interactable", [](Button& t) { t.interactable = false; }, false},
      {"group not interactable", [](Button& t) { t.gameObject().AddComponent<CanvasGroup>().interactable = false; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A Runtime for each case keeps the buttons of one case out of the next. Frames must then be
    // run on this one and not on the fixture's rt.
    Runtime run;
    int topClicks = 0, bottomClicks = 0;
    MakeButton("Bottom", MakeCanvas("Low", 0), {}, &bottomClicks);
    Button& top = MakeButton("Top", MakeCanvas("High", 1), {}, &topClicks);
    c.change(top);
    ScriptedInput& s = InputService::Get().script();
    s.PointerDown(centre);
    run.Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));  // either way the interface took the press
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    EXPECT_FALSE(top.isPressed());
    s.PointerUp();
    run.Frame();
    EXPECT_EQ(topClicks, 0);
    EXPECT_EQ(bottomClicks, c.through ? 1 : 0);
  }
}

TEST_F(UiTest, APressOnAButtonIsNotAWorldPressAndClicksOnlyWhenReleasedOverIt) {
  Canvas& canvas = MakeCanvas("Canvas");
  int clicks = 0, downs = 0, ups = 0;
  Button& play = MakeButton("Play", canvas, {}, &clicks);
  play.onPointerDown.AddListener([&] { ++downs; });
  play.onPointerUp.AddListener([&] { ++ups; });

  in().PointerDown(centre);
  rt.Frame();
  EXPECT_EQ(downs, 1);
  EXPECT_TRUE(play.isPressed());
  EXPECT_EQ(play.state(), SelectionState::Pressed);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(UiSystem::Get().IsPointerOverUi());
  // Moves the pointer to x = 410, still on the button, which ends at 460, so the release below
  // counts as a click.
  in().PointerMoveBy({50, 0});
  rt.Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);  // nor does dragging on a button turn the view
  in().PointerUp();
  rt.Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));  // the release that clicked does not also shoot
  // The pointer still counts as over the interface in the frame of the release, so world code that
  // asks then gets the right answer; the mark goes one frame later.
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  rt.Frame();
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());

  in().PointerDown(centre);  // slide off before releasing: no click
  // Ends at y = 940, well above the button's top edge at 690.
  in().Drag({0, 300}, 2);
  rt.Frames(2);
  EXPECT_FALSE(play.isPressed());
  in().PointerUp();
  rt.Frame();
  EXPECT_EQ(clicks, 1);
  // The pointer-up event comes even without a click, so what a handler starts on pointer-down can
  // be undone there.
  EXPECT_EQ(ups, 2);

  in().PointerDown({centre.x, 100});  // a press elsewhere is the world's, even when it ends on the button
  // Who owns a press is settled in the frame it begins, so this frame has to run before the
  // pointer moves onto the button.
  rt.Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  in().PointerMove(centre);
  in().PointerUp();
  rt.Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(clicks, 1);

  in().PointerDown(centre);  // hidden while held: the press ends without a click
  rt.Frame();
  play.gameObject().SetActive(false);
  // Without a frame here the button would be hidden and shown again before the interface had a
  // chance to notice.
  rt.Frame();
  play.gameObject().SetActive(true);
  in().PointerUp();
  rt.Frame();
  EXPECT_EQ(clicks, 1);
  // The press began on the interface, so its release is kept from the world even though the button
  // had dropped it.
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(UiTest, ElementsArePressedFoundAndDumpedByName) {
  Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& menu = Widget("Menu", canvas, {0.5f, 0.5f}, {}, {720, 1280});
  int clicks = 0;
  Button& play = MakeButton("Play", menu, {}, &clicks);
  // Placed between two counting handlers, so a count of 2 shows that the one after the exception
  // ran as well.
  play.onClick.AddListener([] { throw std::runtime_error("boom"); });
  play.onClick.AddListener([&] { ++clicks; });  // a failing handler does not stop the next
  Text& label = Widget("Label", play, {0.5f, 0.5f}, {}, {100, 40}).gameObject().AddComponent<Text>();
  label.text = "PLAY";
  Image& bar = Widget("Bar", menu, {0.5f, 0.5f}, {0, 200}, {300, 20}).gameObject().AddComponent<Image>();
  bar.type = Image::Type::Filled;
  bar.SetFillAmount(0.25f);
  Button& skip = MakeButton("Skip", menu, {0, -300});
  Canvas& hidden = MakeCanvas("Hidden");
  MakeButton("Retry", hidden);
  hidden.gameObject().SetActive(false);

  UiSystem& ui = UiSystem::Get();
  EXPECT_EQ(ui.Press("Play"), "");
  EXPECT_EQ(clicks, 2);
  // The exception does not reach the caller of Press, but its message must end up in the log.
  EXPECT_NE(Log::Recent().find("boom"), std::string::npos);
  // A refused press explains itself in the returned text, with a different reason for an unknown
  // name, an element that is no button, a hidden one and a locked one.
  EXPECT_EQ(ui.Press("Nothing"), "no interface element named 'Nothing'");
  EXPECT_EQ(ui.Press("Label"), "'Label' is not a button");
  EXPECT_EQ(ui.Press("Retry"), "'Retry' is hidden");
  skip.gameObject().AddComponent<CanvasGroup>().interactable = false;
  EXPECT_EQ(ui.Press("Skip"), "'Skip' is not interactable");
  EXPECT_EQ(GameObject::Find("Retry"), nullptr);  // the scene's search sees active objects only
  // Find includes hidden elements unless its second argument is false; that is how Press can tell
  // hidden from missing.
  EXPECT_EQ(ui.Find("Retry", false), nullptr);
  ASSERT_NE(ui.Find("Retry"), nullptr);

  // Entries are keyed by the path of names from the canvas down. Hidden elements are listed too,
  // and Retry reads as inactive although only its canvas was switched off.
  const Json dump = ui.DumpState();
  EXPECT_EQ(dump["Canvas/Menu/Play/Label"]["text"], "PLAY");
  EXPECT_EQ(dump["Canvas/Menu/Play"]["interactable"], true);
  EXPECT_EQ(dump["Canvas/Menu/Skip"]["interactable"], false);
  // 0.25 is exact in binary, so comparing for equality works here.
  EXPECT_EQ(dump["Canvas/Menu/Bar"]["fill"], 0.25f);
  EXPECT_EQ(dump["Hidden"]["active"], false);
  EXPECT_EQ(dump["Hidden/Retry"]["active"], false);
}

TEST_F(UiTest, CopiedButtonsCallTheirHandlersOnTheCopysObjects) {
  GameObject* root;
  {
    // Objects made inside this block go to the templates and not the scene. It has to close before
    // the canvas is made, and it leaves the copy as the only Take that Press can find.
    ScopedBuildTarget build(rt.templates());
    root = GameObject::Create("Offer");
    root->AddComponent<RectTransform>();
    Text& label = Widget("Label", root->transform(), {0.5f, 0.5f}, {}, {100, 40}).gameObject().AddComponent<Text>();
    Button& b = MakeButton("Take", root->transform());
    // The label is captured as a Ref so that copying can point it at the copy's own label; a plain
    // pointer or reference would go on writing to the template.
    b.onClick.AddListener([target = Ref<Text>(label)] { target->text = "taken"; });
  }
  Canvas& canvas = MakeCanvas("Canvas");
  GameObject* copy = Instantiate(*root, &canvas.transform());
  EXPECT_EQ(UiSystem::Get().Press("Take"), "");
  EXPECT_EQ(copy->transform().Find("Label")->GetComponent<Text>()->text, "taken");
  // The template's label must be left untouched, or later copies would start out changed.
  EXPECT_EQ(root->transform().Find("Label")->GetComponent<Text>()->text, "");
}

TEST_F(UiTest, TheDrawListRunsBackToFrontWithTintsAndGroupAlpha) {
  Canvas& top = MakeCanvas("Top", 3);
  Canvas& base = MakeCanvas("Base", 0);
  Image& over = Widget("Over", top, {0.5f, 0.5f}, {}, {10, 10}).gameObject().AddComponent<Image>();
  RectTransform& panel = Widget("Panel", base, {0.5f, 0.5f}, {}, {400, 400});
  panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  Image& back = panel.gameObject().AddComponent<Image>();
  Button& button = MakeButton("Button", panel);
  Image& face = *button.GetComponent<Image>();
  RectTransform& popup = Widget("Popup", panel, {0.5f, 0.5f}, {}, {50, 50});
  Canvas& nested = popup.gameObject().AddComponent<Canvas>();
  // Takes the popup out of its parent canvas's order, so it is drawn by its own number although it
  // sits under Base.
  nested.overrideSorting = true;
  nested.sortingOrder = 10;  // above even the Top canvas
  Image& pop = popup.gameObject().AddComponent<Image>();

  // x = 440 lies on the button, which spans 260 to 460, and outside the popup, which spans 335 to
  // 385 and would otherwise take the press.
  in().PointerDown(centre + Vector2(80, 0));  // on the button, clear of the popup
  rt.Frame();
  std::vector<UiDrawItem> list;
  UiSystem::Get().CollectDrawList(list);
  // Stops the test on a wrong count, since the lines below index the list. The order is Base (0)
  // with panel before button, then Top (3), then the popup (10).
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].graphic, &back);
  EXPECT_EQ(list[1].graphic, &face);
  EXPECT_EQ(list[2].graphic, &over);
  EXPECT_EQ(list[3].graphic, &pop);
  // The image's own alpha is left at its default, so what shows here is the group's 0.5.
  EXPECT_FLOAT_EQ(list[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(list[1].color.r, button.colors.pressedColor.r);  // the pressed button shows it
  EXPECT_EQ(list[1].button, &button);
  EXPECT_EQ(list[3].canvas, &nested);
  // A 400 × 400 panel centred on (360, 640) starts at 160 across and 440 up.
  ExpectRect(UiGeometry::Bounds(list[0].corners), {160, 440, 400, 400});
}

}  // namespace
}  // namespace wb
