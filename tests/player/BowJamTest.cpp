// The bow keeps shooting whatever the timing of the lifts: a lift that finds the shoot lock off
// always starts a volley, also while the shoot clip of the last one still plays (the reload that
// the launcher starts with the scene lifts the lock during the first volley's clip).

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "PlayerScene.h"
#include "platform/Random.h"

using namespace wb;
using namespace wb::test;

namespace {

struct BowJamTest : PlayerScene {
  BowJamTest() {
    rt.Frame();
    bow().ArrowRange = 1;
  }
  // Lifts at each time (seconds since the scene started) and reports, for every lift that found
  // the lock off, whether a volley left within 0.4 s of it.
  std::vector<std::string> MissedLifts(const std::vector<float>& lifts) {
    std::vector<std::string> missed;
    for (float at : lifts) {
      while (Time::time() + rt.options().frameTime * 0.5f < at) rt.Frame();
      const bool allowed = !bow().ShootLock;
      const size_t before = log->shots.size();
      ScriptedInput& finger = InputService::Get().script();
      finger.PointerDown({360, 500});
      rt.Frame();
      finger.PointerUp();
      const float liftedAt = Time::time();
      while (Time::time() < liftedAt + 0.4f && log->shots.size() == before) rt.Frame();
      if (allowed && log->shots.size() == before) missed.push_back("lift at " + std::to_string(at));
    }
    return missed;
  }
};

}  // namespace

// The first volley released 0.95 to 1.2 s into the scene, a second lift 0.3 to 0.7 s later, then
// lifts well after the reloads: none of the lifts the lock allows is lost.
struct BowJamTiming : BowJamTest, ::testing::WithParamInterface<std::tuple<float, float>> {};

TEST_P(BowJamTiming, LiftsAroundTheFirstReloadAllShoot) {
  const auto [first, gap] = GetParam();
  const float t0 = Time::time();
  std::vector<float> lifts{t0 + first, t0 + first + gap, t0 + first + gap + 2.5f, t0 + first + gap + 5};
  EXPECT_EQ(MissedLifts(lifts), std::vector<std::string>{});
  EXPECT_GE(log->shots.size(), 3u);  // the last two lifts come after full reloads
}

INSTANTIATE_TEST_SUITE_P(ReleaseAndLift, BowJamTiming,
                         ::testing::Combine(::testing::Values(0.95f, 1.0f, 1.05f, 1.1f, 1.15f, 1.2f),
                                            ::testing::Values(0.3f, 0.4f, 0.45f, 0.5f, 0.55f, 0.6f, 0.7f)));

// Lifts at random moments over a level's length: the bow never stops shooting.
TEST_F(BowJamTest, RandomLiftsOverALevelNeverJamTheBow) {
  Rng rng(12);
  std::vector<float> lifts;
  for (float t = 0.5f; t < 60; t += rng.Range(0.15f, 1.6f)) lifts.push_back(t);
  lifts.push_back(lifts.back() + 3);  // after a full reload: must shoot
  EXPECT_EQ(MissedLifts(lifts), std::vector<std::string>{});
  EXPECT_GT(log->shots.size(), lifts.size() / 4);
}

// A volley hides the arrow in the archer's hand; the reload shows it again at full size on its
// way from the hand to the string.
TEST_F(BowJamTest, TheHandArrowComesBackAfterAVolley) {
  WaitUntilReady();
  Transform& hand = *bow().IntermidateArrow;
  Lift();
  bool hidden = false, back = false;
  for (int f = 0; f < 120 && !back; ++f) {
    rt.Frame();
    hidden = hidden || hand.localScale() == Vector3::zero();
    back = hidden && hand.gameObject().activeInHierarchy() && hand.localScale() == Vector3::one();
  }
  EXPECT_TRUE(hidden);
  EXPECT_TRUE(back);
  EXPECT_EQ(hand.parent(), bow().ArrowReleasePosition.get());
}
