// The start-up and loading screens: the picture and the game's name over it, and the arrow that
// rides the bar's filling edge as the loader fills it.

#include <gtest/gtest.h>

#include "content/LoadingScreen.h"
#include "platform/Scene.h"
#include "platform/Ui.h"

using namespace wb;

TEST(LoadingScreenTest, TheNameShowsAndTheArrowRidesTheFillingEdgeOfTheBar) {
  Runtime rt;
  Image* fill = nullptr;
  rt.RegisterScene("Startup", [&fill](SceneBuild& b) { b.Step([&fill] { fill = LoadingScreen::Build("LOADING"); }); });
  rt.LoadSceneImmediately("Startup");
  rt.Frame();
  ASSERT_NE(fill, nullptr);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
  GameObject* title = GameObject::Find("LoadingTitleText");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<Text>()->text, "WARDLEBOW");
  EXPECT_NE(GameObject::Find("LoadingPicture"), nullptr);
  GameObject* arrow = GameObject::Find("LoadingArrow");
  ASSERT_NE(arrow, nullptr);

  const Rect bar = fill->GetComponent<RectTransform>()->screenRect();
  for (float amount : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(amount);
    fill->SetFillAmount(amount);
    rt.Frames(2);
    const Rect at = arrow->GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(at.center().x, bar.xMin() + bar.width * amount, 2);
    EXPECT_NEAR(at.center().y, bar.center().y, 8) << "it bobs a little on the bar";
  }
}
