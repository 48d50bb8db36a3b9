/*
 * Launches volleys in a PlayerScene and judges them by log->shots, which holds the time, velocity
 * and arrow of the recorded launches. Release() calls the launcher directly, for tests of pace,
 * spread and the arrow pool. Lift() goes through the shoot clip and the bow's lock, for tests of
 * when the next shot is possible. Launches take arrows from ArrowList at arrowListIndexCount, so a
 * test that needs a certain arrow sets that index just before the release.
 */
#include <gtest/gtest.h>

#include <set>

#include "PlayerScene.h"
#include "platform/Animation.h"
#include "platform/Time.h"

using namespace wb;
using namespace wb::test;

namespace {

struct VolleyTest : PlayerScene {
  VolleyTest() { rt.Frame(); }  // the bow's first-frame refresh is behind us
  // Switches the bow to arrow kind `kind` as an upgrade would.
  void UseKind(int kind) {
    // The kind is stored first, because the manager's call takes no argument; the launcher comes
    // last and fetches the arrows of the new kind.
    keys->SetArrowSkin(kind);
    ArrowSkinManager::instance->SetArrowSkinIndex();
    launcher().UpdateMyArrows();
  }
  // The release frame of the shoot clip, without the animation.
  void Release(int arrows) {
    bow().ArrowRange = arrows;
    launcher().Launch();
  }
  std::vector<float> Intervals() const {
    // Gives one gap fewer than there are shots. Starting at 1 also leaves the list empty for no
    // shot or a single one.
    std::vector<float> out;
    for (size_t i = 1; i < log->shots.size(); ++i) out.push_back(log->shots[i].time - log->shots[i - 1].time);
    return out;
  }
  // Measured against the launch point's present direction, so the view must not have turned since
  // the shot.
  float Spread(const LaunchLog::Shot& s) { return AngleBetween(s.velocity, launchPoint().forward()); }
};

}  // namespace

TEST_F(VolleyTest, OneArrowFliesStraightAlongThePreviewAndSticksWhereItsPathEnds) {
  WaitUntilReady();
  parts.aim->xClamp = -20;  // 20 degrees down the field
  InputService::Get().script().PointerDown({360, 500});  // aiming shows the path; the finger stays down
  rt.Frames(2);
  ASSERT_TRUE(launcher().LR);
  ASSERT_TRUE(launcher().LR->enabled());
  // Copied before the release, so that later changes to the preview cannot move the point the
  // arrow is compared with.
  Vector3 predicted = launcher().ImpactPoint->transform().position();
  Release(1);
  Run(0.1f);
  ASSERT_EQ(log->shots.size(), 1u);
  const LaunchLog::Shot& shot = log->shots[0];
  EXPECT_LT(Spread(shot), 0.05f);
  EXPECT_NEAR(shot.velocity.magnitude(), float(bow().ArrowForce), 1e-3f);
  Run(6);
  ArrowInfo& arrow = *shot.arrow;
  EXPECT_FALSE(arrow.Allow);  // stuck
  EXPECT_LT(Vector3::Distance(arrow.transform().position(), predicted), 0.25f);
}

TEST_F(VolleyTest, EachKindPacesAndSpreadsItsVolley) {
  struct Case {
    int kind;
    float interval;  // seconds between arrows; 0: one frame
    bool spread;
  };
  const float frame = rt.options().frameTime;
  for (Case c : {Case{2, 0.175f, false}, Case{4, 0.01f, true}, Case{5, 0.01f, true}, Case{0, 0, true}, Case{6, 0, true}}) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    // Shots of the previous kind would otherwise spoil both the count of six and the first gap.
    log->shots.clear();
    UseKind(c.kind);
    Release(6);
    Run(1.5f);
    ASSERT_EQ(log->shots.size(), 6u);
    // A wait shorter than a frame still gives the next arrow its own frame.
    float expected = c.interval == 0 ? 0 : std::max(c.interval, frame);
    // Launches fall on whole frames. At 60 frames a second 0.175 s is 10.5 frames, so a gap may be
    // 10 or 11 frames, half a frame off; the tolerance of 0.6 frames covers that.
    for (float gap : Intervals()) EXPECT_NEAR(gap, expected, frame * 0.6f + 1e-4f);
    EXPECT_LT(Spread(log->shots[0]), 0.05f);  // the first always flies straight
    float widest = 0;
    for (auto& s : log->shots) widest = std::max(widest, Spread(s));
    EXPECT_LE(widest, 10.01f);
    if (c.spread) EXPECT_GT(widest, 0.5f);
    else EXPECT_LT(widest, 0.05f);
  }
}

TEST_F(VolleyTest, AChangedArrowCountEndsAVolleyWithIntervalsAtTheNewCount) {
  UseKind(2);
  Release(10);
  Run(0.4f);  // three arrows so far
  // Arrows left at about 0, 0.175 and 0.35 s. The fourth, due at about 0.525 s, reaches the new
  // count and ends the volley.
  bow().ArrowRange = 4;
  Run(2);
  EXPECT_EQ(log->shots.size(), 4u);
}

TEST_F(VolleyTest, AVolleyLargerThanThePoolLaunchesSomeArrowsTwice) {
  const size_t pool = launcher().ArrowList.size();
  // From index 0, a volley of the pool's size plus 5 wraps round once and stops at 5.
  launcher().arrowListIndexCount = 0;
  Release(int(pool) + 5);
  Run(0.1f);
  EXPECT_EQ(launcher().arrowListIndexCount, 5);
  for (const Ref<ArrowInfo>& a : launcher().ArrowList) EXPECT_TRUE(a->Allow && a->gameObject().activeInHierarchy());
  EXPECT_EQ(log->shots.size(), pool);  // five of them twice, in the same frame
}

TEST_F(VolleyTest, LiftingWhileLockedDoesNothing) {
  WaitUntilReady();
  Animator& animator = *bow().AC->animator;
  bow().ShootLock = true;
  Lift();
  Run(1);
  EXPECT_EQ(animator.GetInteger("Phase"), 0);
  EXPECT_FALSE(launcher().launch);
  EXPECT_TRUE(log->shots.empty());
  bow().ShootLock = false;  // and the lift was not kept for later
  Run(1);
  EXPECT_TRUE(log->shots.empty());
}

TEST_F(VolleyTest, TheNextShotIsPossibleOneAndAHalfShootSpeedsAfterTheReturnToIdle) {
  for (float S : {1.0f, 0.5f}) {
    SCOPED_TRACE("shoot speed " + std::to_string(S));
    keys->SetBowShootSpeed(S);
    WaitUntilReady();
    Animator& animator = *bow().AC->animator;
    Lift();
    float idleAt = -1, unlockedAt = -1;
    // Before the shot leaves, the bow is also idle and unlocked. Without this flag the first
    // frames would pass for the return to idle and the end of the reload.
    bool released = false;
    for (int i = 0; i < 400 && unlockedAt < 0; ++i) {
      rt.Frame();
      if (bow().ShootLock) released = true;
      if (released && idleAt < 0 && animator.GetInteger("Phase") == 0) idleAt = Time::time();
      if (released && idleAt >= 0 && !bow().ShootLock) unlockedAt = Time::time();
    }
    ASSERT_GE(idleAt, 0);
    ASSERT_GE(unlockedAt, 0);
    // Speed 1 gives a wait of 1.5 s and speed 0.5 one of 0.75 s. Both moments are seen only at the
    // end of a frame, hence the tolerance of one and a half frames.
    EXPECT_NEAR(unlockedAt - idleAt, 1.5f * S, rt.options().frameTime * 1.5f);
    // The arrow the next volley fires first sits on the string.
    ArrowInfo* nocked = launcher().ArrowList[size_t(launcher().arrowListIndexCount)];
    EXPECT_EQ(nocked->transform().parent(), bow().ArrowReleasePosition.get());
    EXPECT_TRUE(nocked->rig->isKinematic());
  }
}

TEST_F(VolleyTest, AStuckArrowTakenAgainIsDetachedResetAndLosesItsBlood) {
  WaitUntilReady();
  parts.aim->xClamp = -30;
  launcher().arrowListIndexCount = 3;
  Release(1);
  Run(6);
  ArrowInfo& arrow = *launcher().ArrowList[3];
  ASSERT_FALSE(arrow.Allow);
  ASSERT_NE(arrow.transform().parent(), nullptr);  // under the ground
  EXPECT_FALSE(arrow.col->enabled());
  GameObject* blood = GameObject::Create("Blood(Clone)", &arrow.transform());

  // The first release moved the index on, so it is set back to make the launcher take the same
  // stuck arrow again.
  launcher().arrowListIndexCount = 3;
  Release(1);
  Run(0.1f);
  EXPECT_TRUE(arrow.Allow);
  EXPECT_FALSE(arrow.rig->isKinematic());
  EXPECT_TRUE(arrow.col->enabled());
  EXPECT_EQ(arrow.gameObject().tag, "Arrow");
  // The blood is detached and switched off rather than destroyed; left attached, it would fly
  // along with the reused arrow.
  EXPECT_EQ(blood->transform().parent(), nullptr);
  EXPECT_FALSE(blood->activeSelf());
}

TEST_F(VolleyTest, DisableMeAgainRestartsTheFullDelay) {
  ArrowInfo& arrow = *launcher().ArrowList[5];
  arrow.gameObject().SetActive(true);
  arrow.DisableMe(10);
  Run(6);
  arrow.DisableMe(10);
  // This is 15.5 s after the first call, whose own delay would have ended at 10 s. The second call
  // at 6 s moves the end to 16 s, which the next 0.6 s pass.
  Run(9.5f);
  EXPECT_TRUE(arrow.gameObject().activeSelf());
  Run(0.6f);
  EXPECT_FALSE(arrow.gameObject().activeSelf());
}
