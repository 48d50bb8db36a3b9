// Pausing a level in play: Escape pauses and resumes, the settings dialogue pauses while it is
// open, and the end of the level lifts a pause.

#include <gtest/gtest.h>

#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "fixtures/GameScene.h"
#include "interface/GamePause.h"
#include "platform/Input.h"
#include "platform/Time.h"

namespace wb {
namespace {

struct GamePauseTest : test::GameSceneTest {
  Vector3 FirstSent() {
    for (EnemyController* e : EnemyManager::instance->gameObject().GetComponentsInChildren<EnemyController>(true))
      if (e->gameObject().activeInHierarchy()) return e->transform().position();
    return {};
  }
  static bool OverlayShown() { return GameObject::Find("PauseDim") != nullptr; }
  void Escape() {
    InputService::Get().script().Key("escape");
    rt.Frames(2);
  }
};

TEST_F(GamePauseTest, EscapeAndTheSettingsDialoguePauseAndTheEndOfTheLevelLiftsAPause) {
  ASSERT_NE(Play(2), nullptr);
  Gm().GameStart();
  Seconds(3);  // the first enemy is on its way
  GamePause& pause = *GamePause::instance;

  Escape();
  EXPECT_TRUE(pause.paused());
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(OverlayShown());
  Vector3 at = FirstSent();
  Seconds(2);
  EXPECT_EQ(FirstSent(), at) << "nothing moves while paused";
  Escape();
  EXPECT_FALSE(pause.paused());
  EXPECT_EQ(Time::timeScale(), 1);
  Seconds(1);
  EXPECT_NE(FirstSent(), at);

  // The settings dialogue opened in play pauses until it closes, without the overlay over it.
  ASSERT_TRUE(Ui().SettingDialogue);
  Ui().SettingDialogue->SetActive(true);
  rt.Frame();
  EXPECT_TRUE(pause.paused());
  EXPECT_FALSE(OverlayShown());
  Ui().SettingDialogue->SetActive(false);
  rt.Frame();
  EXPECT_FALSE(pause.paused());

  Escape();
  ASSERT_TRUE(pause.paused());
  Gm().GameOver(0);  // the level ends: the pause lifts
  rt.Frames(3);
  EXPECT_FALSE(pause.paused());
  EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace wb
