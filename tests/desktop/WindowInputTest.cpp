// The window's events as the game sees them: SDL events pushed into the queue come out of the
// input service at the start of the next frame, in screen pixels from the bottom left.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "DesktopFixture.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Screen.h"

namespace wb::testing_desktop {
namespace {

class WindowInputTest : public DesktopTest {
 protected:
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Push(e);
  }
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  void Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    Push(e);
  }
  void Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    Push(e);
  }
  void Frame(Runtime& rt) {
    ASSERT_TRUE(desktop().PumpEvents(rt));
    rt.Frame();
  }
};

TEST_F(WindowInputTest, AMouseDragIsThePrimaryPointerWithDragAxes) {
  Runtime rt;
  Frame(rt);
  InputService& input = InputService::Get();
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  Frame(rt);
  EXPECT_TRUE(input.pointer().down);
  EXPECT_EQ(input.pointer().kind, PointerKind::Mouse);
  // Window y runs down from the top; the screen's runs up from the bottom.
  EXPECT_EQ(input.pointer().position, Vector2(100, float(kHeight - 1 - 200)));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  Mouse(SDL_MOUSEMOTION, 164, 168);
  Frame(rt);
  EXPECT_TRUE(input.pointer().held);
  EXPECT_EQ(input.pointer().delta, Vector2(64, 32));
  EXPECT_GT(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_GT(Input::GetAxis("Mouse Y"), 0.0f);

  Mouse(SDL_MOUSEBUTTONUP, 164, 168);
  Frame(rt);
  EXPECT_TRUE(input.pointer().up);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  desktop().Detach(rt);
}

TEST_F(WindowInputTest, FingersAreTouchesAndTheFirstOneIsThePrimaryPointer) {
  Runtime rt;
  Frame(rt);
  InputService& input = InputService::Get();
  Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f);
  Frame(rt);
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.pointer().kind, PointerKind::Touch);
  EXPECT_TRUE(input.pointer().down);
  EXPECT_NEAR(input.pointer().position.x, kWidth * 0.25f, 1);
  EXPECT_NEAR(input.pointer().position.y, kHeight * 0.5f, 1);

  Finger(SDL_FINGERDOWN, 78, 0.75f, 0.5f);
  Finger(SDL_FINGERMOTION, 77, 0.30f, 0.45f);
  Frame(rt);
  EXPECT_EQ(input.touches().size(), 2u);
  EXPECT_GT(input.pointer().delta.x, 20);  // the first finger still leads

  Finger(SDL_FINGERUP, 77, 0.30f, 0.45f);
  Finger(SDL_FINGERUP, 78, 0.75f, 0.5f);
  Frame(rt);
  EXPECT_TRUE(input.pointer().up);
  Frame(rt);
  EXPECT_TRUE(input.touches().empty());
  desktop().Detach(rt);
}

// On a phone a second finger (a palm, a thumb on the other side) must never break the aim: while
// the first finger holds the bow, the second one's touch, moves and lift neither release it, nor
// move it, nor turn the aim's drag.
TEST_F(WindowInputTest, ASecondFingerNeverReleasesMovesOrTurnsTheFirstFingersAim) {
  Runtime rt;
  Frame(rt);
  InputService& input = InputService::Get();
  Finger(SDL_FINGERDOWN, 91, 0.5f, 0.6f);
  Frame(rt);
  ASSERT_TRUE(Input::GetMouseButtonDown(0));
  const Vector2 held = input.pointer().position;

  Finger(SDL_FINGERDOWN, 92, 0.9f, 0.2f);
  Frame(rt);
  Finger(SDL_FINGERMOTION, 92, 0.1f, 0.9f);
  Frame(rt);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(input.pointer().position, held);
  EXPECT_EQ(input.pointer().delta, Vector2(0, 0));
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);

  Finger(SDL_FINGERUP, 92, 0.1f, 0.9f);
  Frame(rt);
  EXPECT_TRUE(Input::GetMouseButton(0)) << "the second finger's lift is not the release";
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(input.pointer().position, held);

  // The aim goes on with the first finger, and ends with it.
  Finger(SDL_FINGERMOTION, 91, 0.55f, 0.6f);
  Frame(rt);
  EXPECT_GT(input.pointer().delta.x, 20);
  Finger(SDL_FINGERUP, 91, 0.55f, 0.6f);
  Frame(rt);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  desktop().Detach(rt);
}

TEST_F(WindowInputTest, KeysArriveByNameAndFocusAndMinimisingReachThePauseHook) {
  Runtime rt;
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);  // another program's window may have taken the focus
  Frame(rt);
  std::vector<bool> pauses;
  desktop().SetPauseHandler([&](bool paused) { pauses.push_back(paused); });
  Key(SDL_KEYDOWN, SDLK_SPACE);
  Key(SDL_KEYDOWN, SDLK_PAGEUP);
  Frame(rt);
  EXPECT_TRUE(Input::GetKeyDown("space"));
  EXPECT_TRUE(Input::GetKeyDown("page up"));

  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Frame(rt);
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frame(rt);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));

  Window(SDL_WINDOWEVENT_MINIMIZED);
  Frame(rt);
  EXPECT_TRUE(desktop().minimized());
  Window(SDL_WINDOWEVENT_RESTORED);
  Frame(rt);
  EXPECT_FALSE(desktop().minimized());
  EXPECT_EQ(Screen::width(), kWidth);
  desktop().SetPauseHandler(nullptr);
  desktop().Detach(rt);
}

TEST_F(WindowInputTest, AResizedOrFullScreenWindowResizesTheScreenAndThePicture) {
  Runtime rt;
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 540, 960);
  for (int i = 0; i < 20 && Screen::width() != 540; ++i) {
    SDL_Delay(10);
    Frame(rt);
  }
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);
  desktop().DrawFrame(rt);
  GlImage picture = desktop().ReadPixels();
  EXPECT_EQ(picture.width, 540);
  EXPECT_EQ(picture.height, 960);

  SDL_SetWindowSize(window, kWidth, kHeight);
  for (int i = 0; i < 20 && Screen::width() != kWidth; ++i) {
    SDL_Delay(10);
    Frame(rt);
  }
  EXPECT_EQ(Screen::width(), kWidth);

  // F11 fills the display and F11 again gives the window back.
  SDL_Rect display{};
  SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display);
  for (int round = 0; round < 2; ++round) {
    Key(SDL_KEYDOWN, SDLK_F11);
    const int want = round == 0 ? display.w : kWidth;
    for (int i = 0; i < 30 && Screen::width() != want; ++i) {
      SDL_Delay(10);
      Frame(rt);
    }
    EXPECT_EQ(Screen::width(), want) << (round == 0 ? "full screen" : "windowed again");
  }
  desktop().Detach(rt);
}

}  // namespace
}  // namespace wb::testing_desktop
