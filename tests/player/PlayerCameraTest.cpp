#include <gtest/gtest.h>

#include "PlayerScene.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "player/PlayerCamera.h"

using namespace wb;
using namespace wb::test;

namespace {
struct CameraTest : PlayerScene {
  PlayerCamera& aim() { return *parts.aim; }
  Transform& cam() { return parts.camera->transform(); }
  // The view's pitch upwards and its yaw, degrees.
  float PitchUp() { return -Mathf::DeltaAngle(0, cam().eulerAngles().x); }
  float Yaw() { return cam().eulerAngles().y; }
  // A press, a drag of `units` axis units up spread over `frames` frames, and the lift.
  void DragUp(float units, int frames) {
    ScriptedInput& finger = InputService::Get().script();
    finger.PointerDown({360, 640});
    finger.Drag({0, units * float(Screen::height()) / Input::kAxisUnitsPerScreenHeight}, frames);
    finger.PointerUp();
    rt.Frames(frames + 3);
  }
};
}  // namespace

TEST_F(CameraTest, ThePitchStopsAtItsLimitAndForgetsTheExcess) {
  rt.Frame();
  DragUp(2000, 20);  // far past the upper limit
  EXPECT_FLOAT_EQ(aim().xClamp, 35);
  EXPECT_NEAR(PitchUp(), 35, 0.01f);
  DragUp(-10, 5);  // a little back down moves the view at once
  float expected = 35 - 10 * aim().DragDegreesPerUnit();
  EXPECT_NEAR(aim().xClamp, expected, 0.01f);
  EXPECT_NEAR(PitchUp(), expected, 0.05f);
}

TEST_F(CameraTest, TurnButtonsTurnAtAFixedRateAndHoldTheDragUntilReleased) {
  rt.Frame();
  float yaw0 = Yaw();
  aim().SwipeRight();
  DragUp(50, 8);  // ignored while the button holds the controls, for 11 frames in all
  float turned = Mathf::DeltaAngle(yaw0, Yaw());
  EXPECT_NEAR(turned, 5 * aim().mouseSensitivity * rt.options().frameTime * 11, 0.5f);
  EXPECT_NEAR(aim().xClamp, 0, 1e-4f);
  aim().Exist();
  DragUp(10, 5);
  EXPECT_GT(aim().xClamp, 5);
}

TEST_F(CameraTest, TheMainMenuHoldsTheLevelsPreviewAngleClampedToItsLimits) {
  LevelManager& levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
  levels.SetEnabled(false);  // it only names the current level here; it places none
  LevelInfo& level = GameObject::Create("Level")->AddComponent<LevelInfo>();
  levels.CurrentLevel = &level;
  level.XYClamp = {50, 30};  // pitch above the upper limit of 35
  gm->SetMainMenuState();
  DragUp(30, 10);  // drags do nothing in the menu
  EXPECT_FLOAT_EQ(aim().xClamp, 35);
  EXPECT_NEAR(PitchUp(), 35, 0.01f);
  EXPECT_NEAR(Yaw(), 330, 0.01f);
  // Play starts from there; in the settings screen the drag still turns the view.
  gm->gamestate = GameManager::GameState::Setting;
  DragUp(-20, 10);
  EXPECT_LT(aim().xClamp, 35);
  // Once the level is decided the camera keeps its orientation.
  gm->SetGameOverState();
  Quaternion before = cam().rotation();
  DragUp(20, 10);
  EXPECT_EQ(cam().rotation(), before);
}

// The same drag turns the view by the same angle at 30, 60 and 144 frames a second: a frame's
// axis reading is its share of the drag, not a speed.
TEST(CameraFrameRate, ThreeHundredPixelsTurnTheSameAngleAtAnyFrameRate) {
  float turned[3] = {};
  const float fps[3] = {30, 60, 144};
  for (int i = 0; i < 3; ++i) {
    RuntimeOptions options;
    options.frameTime = 1 / fps[i];
    struct Scene : PlayerScene {
      using PlayerScene::PlayerScene;
      void TestBody() override {}
    } scene(options);
    Transform& cam = scene.parts.camera->transform();
    scene.rt.Frame();
    float yaw0 = cam.eulerAngles().y, pitch0 = scene.parts.aim->xClamp;
    ScriptedInput& finger = InputService::Get().script();
    finger.PointerDown({360, 640});
    finger.Drag({300, 150}, int(fps[i] / 2));  // half a second at each rate
    finger.PointerUp();
    scene.rt.Frames(int(fps[i] / 2) + 3);
    turned[i] = Mathf::DeltaAngle(yaw0, cam.eulerAngles().y);
    EXPECT_NEAR(scene.parts.aim->xClamp - pitch0, 150 * Input::kAxisUnitsPerScreenHeight / Screen::height() *
                                                      scene.parts.aim->DragDegreesPerUnit(), 0.05f);
  }
  EXPECT_GT(turned[0], 5);
  EXPECT_NEAR(turned[1], turned[0], 0.05f);
  EXPECT_NEAR(turned[2], turned[0], 0.05f);
}

namespace {
// Touch events by frame, as a phone's screen sends them: each poll hands over the next frame's.
class Fingers final : public InputSource {
 public:
  std::vector<std::vector<InputEvent>> frames;
  void Poll(std::vector<InputEvent>& out) override {
    if (next_ < frames.size()) out.insert(out.end(), frames[next_].begin(), frames[next_].end());
    ++next_;
  }

 private:
  size_t next_ = 0;
};
}  // namespace

// A second finger that lands, wanders and lifts while the first one aims neither turns the view
// nor shoots; the first finger's lift shoots the one volley, aimed where its drag alone leads.
TEST(TwoFingers, ASecondFingerNeverMovesTheAimNorShoots) {
  struct Aim {
    float pitch = 0, yaw = 0;
    size_t shotsBeforeLift = 0, shotsAfterLift = 0;
  };
  auto play = [](bool second) {
    struct Scene : PlayerScene {
      void TestBody() override {}
    } scene;
    scene.WaitUntilReady();
    Fingers fingers;
    fingers.frames.resize(60);
    Vector2 first{360, 640}, other{100, 300};
    fingers.frames[0].push_back(InputEvent::Down(first, PointerKind::Touch, 1));
    for (int f = 1; f <= 20; ++f) fingers.frames[f].push_back(InputEvent::Move(first += Vector2{2, 6}, PointerKind::Touch, 1));
    if (second) {
      fingers.frames[5].push_back(InputEvent::Down(other, PointerKind::Touch, 2));
      for (int f = 6; f <= 15; ++f) fingers.frames[f].push_back(InputEvent::Move(other += Vector2{15, -20}, PointerKind::Touch, 2));
      fingers.frames[16].push_back(InputEvent::Up(other, PointerKind::Touch, 2));
    }
    fingers.frames[30].push_back(InputEvent::Up(first, PointerKind::Touch, 1));
    InputService::Get().SetSource(&fingers);
    scene.rt.Frames(30);
    Aim aim{scene.parts.aim->xClamp, scene.parts.camera->transform().eulerAngles().y, scene.log->shots.size(), 0};
    scene.rt.Frames(30);
    aim.shotsAfterLift = scene.log->shots.size();
    InputService::Get().SetSource(nullptr);
    return aim;
  };
  const Aim alone = play(false), both = play(true);
  EXPECT_GT(alone.pitch, 0.5f) << "the first finger's drag turns the view";
  EXPECT_FLOAT_EQ(both.pitch, alone.pitch);
  EXPECT_FLOAT_EQ(both.yaw, alone.yaw);
  EXPECT_EQ(both.shotsBeforeLift, 0u) << "the second finger's lift shot";
  EXPECT_EQ(both.shotsAfterLift, alone.shotsAfterLift);
  EXPECT_GT(both.shotsAfterLift, 0u) << "the first finger's lift shoots";
}
