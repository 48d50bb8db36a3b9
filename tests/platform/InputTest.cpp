// Input: one-frame latching of pointer and key changes, drag axes, resetting, touches, bad events.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Screen.h"

namespace wb {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Log::ClearRecent();
  }
  void TearDown() override {
    Screen::ResetToDefaults();
    Log::SetQuiet(false);
  }
  ScriptedInput& in() { return InputService::Get().script(); }
  // What the world sees of the primary pointer this frame: down, held, up.
  static std::vector<bool> Pointer() {
    return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
  }

  Runtime rt;
};

TEST_F(InputTest, DownAndUpLastExactlyOneFrameAndATapSpreadsOverTwo) {
  using V = std::vector<bool>;
  in().PointerDown({100, 200});
  rt.Frame();
  EXPECT_EQ(Pointer(), V({true, true, false}));
  EXPECT_EQ(Input::mousePosition(), Vector2(100, 200));
  rt.Frame();
  EXPECT_EQ(Pointer(), V({false, true, false}));
  in().PointerUp();
  rt.Frame();
  EXPECT_EQ(Pointer(), V({false, false, true}));
  rt.Frame();
  EXPECT_EQ(Pointer(), V({false, false, false}));

  // Down and up queued between two frames: neither is lost, and each still lasts one frame.
  in().Tap({5, 5});
  rt.Frame();
  EXPECT_EQ(Pointer(), V({true, true, false}));
  rt.Frame();
  EXPECT_EQ(Pointer(), V({false, false, true}));
  rt.Frame();
  EXPECT_EQ(Pointer(), V({false, false, false}));
  EXPECT_FALSE(Input::GetMouseButton(1));  // only the primary pointer exists
}

TEST_F(InputTest, KeysLatchLikeThePointerAndUnknownNamesAreRefused) {
  EXPECT_TRUE(in().KeyDown("r"));
  EXPECT_TRUE(in().Key("escape"));
  rt.Frame();
  EXPECT_TRUE(Input::GetKeyDown("escape"));
  EXPECT_TRUE(Input::GetKey("escape"));
  EXPECT_TRUE(Input::GetKey("r"));
  rt.Frame();
  EXPECT_FALSE(Input::GetKeyDown("escape"));
  EXPECT_TRUE(Input::GetKeyUp("escape"));
  EXPECT_FALSE(Input::GetKey("escape"));
  EXPECT_TRUE(Input::GetKey("r"));
  EXPECT_FALSE(Input::GetKeyDown("r"));
  rt.Frame();
  EXPECT_FALSE(Input::GetKeyUp("escape"));

  EXPECT_FALSE(in().Key("Escape"));  // names are lower case
  EXPECT_FALSE(Input::GetKey("no such key"));
  EXPECT_FALSE(Input::IsKeyName("no such key"));
  EXPECT_TRUE(Input::IsKeyName("left shift"));
  EXPECT_NE(Log::Recent().find("no such key"), std::string::npos);
}

TEST_F(InputTest, DragAxesAreTheSameForMouseAndTouchOnAnyScreenSize) {
  // A drag of a tenth of the screen height, one share per frame, on two screen sizes.
  struct Case { int w, h; PointerKind kind; } cases[] = {
      {720, 1280, PointerKind::Touch}, {720, 1280, PointerKind::Mouse}, {1440, 2560, PointerKind::Touch},
      {1440, 2560, PointerKind::Mouse}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.kind == PointerKind::Mouse ? " mouse" : " touch"));
    Runtime run;
    Screen::SetSize(c.w, c.h);
    ScriptedInput& s = InputService::Get().script();
    s.kind = c.kind;
    s.PointerDown({c.w * 0.5f, c.h * 0.5f});
    run.Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);  // the press itself moves nothing
    s.Drag({c.h * 0.1f, -c.h * 0.05f}, 4);
    float x = 0, y = 0;
    for (int i = 0; i < 4; ++i) {
      run.Frame();
      x += Input::GetAxis("Mouse X");
      y += Input::GetAxis("Mouse Y");
    }
    EXPECT_NEAR(x, 12.8f, 1e-3f);  // 0.1 of the height × 128 units per height
    EXPECT_NEAR(y, -6.4f, 1e-3f);
    s.PointerUp();
    s.PointerMoveBy({300, 300});  // hovering after the release turns nothing
    run.Frame();
    run.Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
  }
}

TEST_F(InputTest, ResetInputAxesZeroesAxesAndButtonsForTheRestOfTheFrameOnly) {
  in().PointerDown({0, 0});
  in().KeyDown("space");
  rt.Frame();
  in().PointerMoveBy({50, 0});
  rt.Frame();
  ASSERT_GT(Input::GetAxis("Mouse X"), 0);
  Input::ResetInputAxes();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
  EXPECT_EQ(Input::GetAxis("Mouse Y"), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetKey("space"));
  in().PointerMoveBy({50, 0});
  rt.Frame();
  EXPECT_GT(Input::GetAxis("Mouse X"), 0);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));  // the press does not start over
  EXPECT_TRUE(Input::GetKey("space"));
}

TEST_F(InputTest, TouchesReportEveryFingerButOnlyTheFirstIsThePrimaryPointer) {
  std::vector<InputEvent> events;
  struct Feed : InputSource {
    std::vector<InputEvent>* events;
    void Poll(std::vector<InputEvent>& out) override {
      for (auto& e : *events) out.push_back(e);
      events->clear();
    }
  } feed;
  feed.events = &events;
  InputService::Get().SetSource(&feed);

  events = {InputEvent::Down({10, 10}, PointerKind::Touch, 7)};
  rt.Frame();
  events = {InputEvent::Down({500, 500}, PointerKind::Touch, 3), InputEvent::Move({20, 10}, PointerKind::Touch, 7)};
  rt.Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 0));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(Input::mousePosition(), Vector2(20, 10));  // the second finger is not the pointer
  events = {InputEvent::Up({20, 10}, PointerKind::Touch, 7), InputEvent::Move({520, 500}, PointerKind::Touch, 3)};
  rt.Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);  // the other finger does not drag the view
  rt.Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_FALSE(Input::GetMouseButton(0));  // a finger already down does not become the pointer

  events = {InputEvent::Down({NAN, 1}), InputEvent::Up({1, 1}, PointerKind::Touch, 42)};
  rt.Frame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_NE(Log::Recent().find("non-finite"), std::string::npos);
  InputService::Get().SetSource(nullptr);
}

}  // namespace
}  // namespace wb
