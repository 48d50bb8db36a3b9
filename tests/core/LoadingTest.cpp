#include <gtest/gtest.h>

#include "core/LoadGameplay.h"
#include "core/Loading.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "services/AdsManager.h"

using namespace wb;

namespace {
struct LoadingTest : ::testing::Test {
  Runtime rt;
  // Stays at -1 until a bar has been sampled.
  float lastFill = -1;
  LoadingTest() {
    // A gameplay stand-in that takes a few frames to build.
    rt.RegisterScene("Target", [](SceneBuild& b) {
      for (int i = 0; i < 4; ++i) b.Step([] { GameObject::Create("part"); });
    });
  }
  Image* Bar() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* fill = GameObject::Create("Fill", &canvas->transform());
    fill->AddComponent<RectTransform>();
    Image& image = fill->AddComponent<Image>();
    image.type = Image::Type::Filled;
    image.SetFillAmount(0);
    return &image;
  }
  // Frames until the target is active; -1 if it never is within `limit`. `lastFill` is the bar
  // as the frame before the switch left it (the bar goes with its scene).
  int FramesUntilTarget(int limit, Image* fill = nullptr) {
    // Tested again before each read, since the image is destroyed along with the loading scene.
    Ref<Image> bar = fill;
    for (int i = 1; i <= limit; ++i) {
      if (bar) lastFill = bar->fillAmount();
      rt.Frame();
      if (rt.activeScene().name() == "Target") return i;
    }
    return -1;
  }
};
}  // namespace

TEST_F(LoadingTest, BetweenLevelsTheGameplaySceneWaitsForTheFullBar) {
  Image* fill = Bar();
  LoadGameplay& load = GameObject::Create("LoadGameplay")->AddComponent<LoadGameplay>();
  load.SceneToLoad = "Target";
  load.FillBar = fill;
  rt.Frames(20);
  ASSERT_TRUE(load.asyncOperation);
  EXPECT_FLOAT_EQ(load.asyncOperation->progress, 0.9f) << "loaded and held back";
  // 20 of about 60 frames have passed, so the bar is near a third.
  EXPECT_LT(fill->fillAmount(), 0.5f);
  int frames = FramesUntilTarget(120, fill);
  // The 20 frames already run count too: the whole wait must be 60 to 66 frames, or 1.0 to 1.1 s.
  EXPECT_GE(20 + frames, 60) << "never before 1 s";
  EXPECT_GT(lastFill, 0.95f);
  EXPECT_LE(20 + frames, 66);
}

TEST_F(LoadingTest, TheStartUpScreenLetsTheGameInWhenThePublisherIsReadyEvenBeforeItsBarIsFull) {
  Image* fill = Bar();
  Loading& loading = GameObject::Create("Loading")->AddComponent<Loading>();
  loading.SceneToLoad = "Target";
  loading.Fill = fill;
  GameObject::Create("AdsManager")->AddComponent<AdsManager>().loading = &loading;
  int frames = FramesUntilTarget(120, fill);
  ASSERT_GT(frames, 0);
  EXPECT_NEAR(frames / 60.0, PublishingService::kReadyAfter, 0.1);
  EXPECT_LT(lastFill, 0.2f) << "the 6 s bar was far from full";
}

TEST_F(LoadingTest, WithoutThePublisherReadyTheStartUpScreenStays) {
  // The negative delay gives a publisher that does not become ready during the test.
  PublishingService::Get().SetStartupDelays(0.25, -1);
  Image* fill = Bar();
  Loading& loading = GameObject::Create("Loading")->AddComponent<Loading>();
  loading.SceneToLoad = "Target";
  loading.Fill = fill;
  GameObject::Create("AdsManager")->AddComponent<AdsManager>().loading = &loading;
  // 8 s of frames, two more than the bar takes to fill. The scene is not left, so the bar can
  // still be read directly afterwards.
  EXPECT_EQ(FramesUntilTarget(60 * 8), -1);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1) << "the bar fills in 6 s whatever happens";
}
