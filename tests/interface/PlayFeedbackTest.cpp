// What a player sees and feels of a hit, in the gameplay scene as the game builds it: the
// head-shot pop and its sound, the coin flying from the head to the counter, the flash of a
// struck body, and the jolt and buzz of a strike on the gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battlefield/CurrencyAnimationHandler.h"
#include "battlefield/GateAreaDetector.h"
#include "core/GameCurrencyHandler.h"
#include "core/GameKeys.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyHitFlash.h"
#include "enemies/EnemyDemage.h"
#include "enemies/EnemyManager.h"
#include "fixtures/GameScene.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/Services.h"

namespace wb {
namespace {

struct PlayFeedbackTest : test::GameSceneTest {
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
  int ActiveCoins() {
    int n = 0;
    for (auto& coin : CurrencyAnimationHandler::instance->Coins) n += coin && coin->activeSelf();
    return n;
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

TEST_F(PlayFeedbackTest, AHeadShotPopsOnceWithItsSoundAndABodyKillDoesNot) {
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

TEST_F(PlayFeedbackTest, AHeadShotsCoinFliesFromTheHeadAndTheCounterStepsUpAsItLandsUnderAPopAboveTheHead) {
  ASSERT_TRUE(Play(2, 2));
  Gm().GameStart();
  Seconds(0.6f);  // the archer has stepped down from the menu's view onto the walkway
  EnemyDemage* head = FirstPart(true);
  ASSERT_NE(head, nullptr);
  GameCurrencyHandler& wallet = *GameCurrencyHandler::instance;
  const int before = wallet.Coins;
  const std::string shownBefore = TextOf(Ui().GameplayCoinText);
  head->EnemyBeingHitByArrow();
  ASSERT_EQ(wallet.Coins, before + 1);

  // The pop stands over the head, kept inside the screen (seen once it has scaled in).
  EXPECT_EQ(ActiveCoins(), 1) << "one coin for one coin paid";
  Seconds(0.35f);
  Vector3 at = Gm().cam->WorldToScreenPoint(head->transform().position());
  Rect popRect = Ui().GamePlayHeadShotText->GetComponent<RectTransform>()->screenRect();
  Vector2 pop = popRect.center();
  EXPECT_NEAR(pop.x, Mathf::Clamp(at.x, popRect.width / 2, float(Screen::width()) - popRect.width / 2), 2);
  EXPECT_GT(pop.y, at.y);
  EXPECT_LT(pop.y, at.y + 260);

  // The counter keeps the old balance while the coin flies.
  Seconds(0.55f);
  EXPECT_EQ(TextOf(Ui().GameplayCoinText), shownBefore);
  Seconds(0.25f);
  EXPECT_EQ(TextOf(Ui().GameplayCoinText), std::to_string(before + 1));
  EXPECT_EQ(TextOf(Ui().CoinText), std::to_string(before + 1)) << "the menu's balance shares the place";
  EXPECT_EQ(ActiveCoins(), 0);

  // A chest's six coins fly as the whole pool and the counter reaches the sum by steps.
  CurrencyAnimationHandler& fly = *CurrencyAnimationHandler::instance;
  const int from = wallet.Coins;
  wallet.AddToCoins(6);
  fly.FlyCoinsToCounter(head->transform().position(), from, wallet.Coins);
  EXPECT_EQ(ActiveCoins(), int(fly.Coins.size()));
  Seconds(1.02f);
  const int midway = std::stoi(TextOf(Ui().GameplayCoinText));
  EXPECT_GT(midway, from);
  EXPECT_LT(midway, from + 6);
  Seconds(0.3f);
  EXPECT_EQ(TextOf(Ui().GameplayCoinText), std::to_string(from + 6));
}

TEST_F(PlayFeedbackTest, CoinFlightsDrawNothingFromTheGamesRandomStream) {
  ASSERT_TRUE(Play(2, 2));
  Gm().GameStart();
  CurrencyAnimationHandler& fly = *CurrencyAnimationHandler::instance;
  Rng game = Random::Global(), looks = Random::Cosmetic();
  fly.FlyCoinsToCounter({0, 1, 10}, 0, 3);
  fly.RunGemAnimation(Vector3::zero(), Vector3::zero(), Vector3::one() * 0.1f);
  EXPECT_EQ(Random::Global().NextUInt(), game.NextUInt()) << "the game's stream is where it was";
  EXPECT_NE(Random::Cosmetic().NextUInt(), looks.NextUInt()) << "the scatter came from the cosmetic one";
}

TEST_F(PlayFeedbackTest, AStruckBodyFlashesBrieflyAndReturnsToItsOwnColours) {
  ASSERT_TRUE(Play(2, 2));
  Gm().GameStart();
  EnemyDemage* body = FirstPart(false);
  ASSERT_NE(body, nullptr);
  GameObject& enemy = body->EC->gameObject();
  std::vector<Color> rest;
  auto renderers = enemy.GetComponentsInChildren<MeshRenderer>(true);
  for (MeshRenderer* r : renderers) rest.push_back(r->material.emission);

  body->Result(nullptr, nullptr);  // an arrow's strike on the body
  EnemyHitFlash* flash = enemy.GetComponent<EnemyHitFlash>();
  ASSERT_NE(flash, nullptr);
  EXPECT_FLOAT_EQ(flash->level(), 1);
  int lit = 0;
  for (MeshRenderer* r : renderers) lit += r->material.emission.r > 0.5f;
  EXPECT_EQ(lit, int(renderers.size())) << "the whole body lights up";
  Seconds(0.07f);
  EXPECT_GT(flash->level(), 0);
  EXPECT_LT(flash->level(), 1);
  Seconds(0.2f);
  for (size_t i = 0; i < renderers.size(); ++i) EXPECT_EQ(renderers[i]->material.emission, rest[i]);
}

TEST_F(PlayFeedbackTest, AStrikeOnTheGateJoltsTheDrawnViewOnlyAndBuzzesUnderTheSwitchNotTooOften) {
  ASSERT_TRUE(Play(2, 2));
  Gm().GameStart();
  rt.Frame();
  GateAreaDetector* gate = Level()->gateAreaDetector;
  ASSERT_NE(gate, nullptr);
  Camera& cam = *Gm().cam;
  // The rig still glides to its play pose; the camera's own pose under it is the aim.
  const Quaternion pose = cam.transform().localRotation();
  const Vector3 place = cam.transform().localPosition();
  const int buzzes = Vibration::Get().count();

  gate->HitOnDoor(0.01f, nullptr);
  EXPECT_EQ(Vibration::Get().count(), buzzes + 1);
  EXPECT_EQ(Vibration::Get().lastMilliseconds(), GateAreaDetector::kHitVibrationMs);
  float most = 0;
  for (int frame = 0; frame < 6; ++frame) {
    rt.Frame();
    most = std::max(most, cam.shakeAngles.magnitude());
    EXPECT_EQ(cam.transform().localRotation(), pose) << "the aim is not moved";
    EXPECT_EQ(cam.transform().localPosition(), place);
  }
  EXPECT_GT(most, 0.1f);
  EXPECT_LE(most, GateAreaDetector::kHitShakeDegrees * 1.5f);
  gate->HitOnDoor(0.01f, nullptr);  // a second strike at once: jolt, no second buzz
  EXPECT_EQ(Vibration::Get().count(), buzzes + 1);
  Seconds(0.5f);
  EXPECT_EQ(cam.shakeAngles, Vector3::zero()) << "settled";

  GameKeys::instance->SetHepticVibrationAllow(0);
  gate->HitOnDoor(0.01f, nullptr);
  EXPECT_EQ(Vibration::Get().count(), buzzes + 1) << "the switch is off";
  rt.Frame();
  EXPECT_GT(cam.shakeAngles.magnitude(), 0) << "the view still jolts";
}

}  // namespace
}  // namespace wb
