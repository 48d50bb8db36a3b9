// The head-shot pop in the gameplay scene as the game builds it: a head shot shows "HEADSHOT"
// once, briefly, with its own sound; a kill on the body shows and plays neither.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "enemies/EnemyController.h"
#include "enemies/EnemyDemage.h"
#include "enemies/EnemyManager.h"
#include "fixtures/GameScene.h"
#include "platform/Audio.h"

namespace wb {
namespace {

struct HeadShotPopTest : test::GameSceneTest {
  static int Heard(const std::string& bank) {
    const auto& log = AudioService::Get().log();
    return int(std::count_if(log.begin(), log.end(), [&](const AudioPlayRecord& r) {
      return !r.muted && r.clip.rfind(bank + "_", 0) == 0;
    }));
  }
  // A part of the first soldier out on the field, after waiting for one to be sent.
  EnemyDemage* FirstPart(bool head) {
    for (int frame = 0; frame < 60 * 60; ++frame) {
      for (EnemyController* e : EnemyManager::instance->gameObject().GetComponentsInChildren<EnemyController>())
        if (!e->dead)
          for (EnemyDemage* part : e->gameObject().GetComponentsInChildren<EnemyDemage>())
            if (part->Head == head && !part->Shield) return part;
      rt.Frame();
    }
    return nullptr;
  }
  bool PopShown() { return Shown(&Ui().GamePlayHeadShotText->gameObject()); }
  // Frames over `seconds`, counting the times the pop comes up and the last frame it was shown.
  void Watch(float seconds, int& shows, float& lastShown) {
    bool was = PopShown();
    for (int frame = 1; frame <= int(seconds * 60); ++frame) {
      rt.Frame();
      const bool now = PopShown();
      shows += now && !was;
      if (now) lastShown = float(frame) / 60;
      was = now;
    }
  }
};

TEST_F(HeadShotPopTest, AHeadShotPopsOnceWithItsSoundAndABodyKillDoesNot) {
  ASSERT_TRUE(Play(2, 2));
  Gm().GameStart();
  ASSERT_NE(Ui().GamePlayHeadShotText, nullptr);
  EXPECT_FALSE(PopShown());

  EnemyDemage* head = FirstPart(true);
  ASSERT_NE(head, nullptr);
  AudioService::Get().ClearLog();
  head->EnemyBeingHitByArrow();
  ASSERT_TRUE(head->EC->dead);
  EXPECT_TRUE(PopShown());
  EXPECT_EQ(TextOf(Ui().GamePlayHeadShotText), "HEADSHOT");
  int shows = 1;
  float lastShown = 0;
  head->EnemyBeingHitByArrow();  // the dead soldier's head again: no second pop
  Watch(1.5f, shows, lastShown);
  EXPECT_EQ(shows, 1);
  EXPECT_GT(lastShown, 0.5f) << "long enough to read";
  EXPECT_LE(lastShown, 0.85f) << "gone within about 0.8 s";
  EXPECT_EQ(Heard("head_shot"), 1);

  // Body hits until the next soldier dies: neither the pop nor its sound.
  EnemyDemage* body = FirstPart(false);
  ASSERT_NE(body, nullptr);
  AudioService::Get().ClearLog();
  shows = 0;
  for (int i = 0; i < 50 && !body->EC->dead; ++i) {
    body->EnemyBeingHitByArrow();
    Watch(0.05f, shows, lastShown);
  }
  ASSERT_TRUE(body->EC->dead);
  Watch(0.5f, shows, lastShown);
  EXPECT_EQ(shows, 0);
  EXPECT_EQ(Heard("head_shot"), 0);
}

}  // namespace
}  // namespace wb
