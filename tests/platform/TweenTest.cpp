// Tweens: easing curves, loops, delay, control by id and target, target lifetime, time scale.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace wb {
namespace {

// Frames of 1/8 s: binary fractions keep the elapsed times exact.
constexpr float kFrame = 0.125f;

class TweenTest : public ::testing::Test {
 protected:
  // The runtime's default step becomes 1/8 s, so Run(0.5f) is exactly four frames.
  TweenTest() : rt(RuntimeOptions{kFrame}) {}
  // Runs whole frames for `seconds` (a multiple of kFrame).
  void Run(float seconds) { rt.Frames(int(seconds / kFrame + 0.5f)); }
  // The object belongs to the scene; the reference is good until the object is destroyed or
  // another scene is loaded.
  Transform& Made(const char* name = "t") { return GameObject::Create(name)->transform(); }

  Runtime rt;
};

// A component that a widget-like tween writes through accessors.
class Tinted : public Component {
  WB_COMPONENT(Tinted)
 public:
  Color color{0.2f, 0.4f, 0.6f, 1.0f};
  int writes = 0;
};

// Checks the curves at quarter points. OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. The Back and
// Elastic curves leave the range 0 to 1 on the way, so such values are legitimate and must not be
// clamped.
TEST(Easing, EveryCurveMatchesThePublishedFormulas) {
  struct Row {
    Ease ease;
    float at[5];  // t = 0, 0.25, 0.5, 0.75, 1
  };
  const Row rows[] = {
      {Ease::Linear, {0, 0.25f, 0.5f, 0.75f, 1}},
      {Ease::InSine, {0, 0.07612047f, 0.2928932f, 0.6173166f, 1}},
      {Ease::OutSine, {0, 0.3826834f, 0.7071068f, 0.9238795f, 1}},
      {Ease::InOutSine, {0, 0.1464466f, 0.5f, 0.8535534f, 1}},
      {Ease::InQuad, {0, 0.0625f, 0.25f, 0.5625f, 1}},
      {Ease::OutQuad, {0, 0.4375f, 0.75f, 0.9375f, 1}},
      {Ease::Unset, {0, 0.4375f, 0.75f, 0.9375f, 1}},  // the default is OutQuad
      {Ease::InOutQuad, {0, 0.125f, 0.5f, 0.875f, 1}},
      {Ease::InCubic, {0, 0.015625f, 0.125f, 0.421875f, 1}},
      {Ease::OutCubic, {0, 0.578125f, 0.875f, 0.984375f, 1}},
      {Ease::InOutCubic, {0, 0.0625f, 0.5f, 0.9375f, 1}},
      {Ease::InQuart, {0, 0.00390625f, 0.0625f, 0.3164062f, 1}},
      {Ease::OutQuart, {0, 0.6835938f, 0.9375f, 0.9960938f, 1}},
      {Ease::InOutQuart, {0, 0.03125f, 0.5f, 0.96875f, 1}},
      {Ease::InQuint, {0, 0.0009765625f, 0.03125f, 0.2373047f, 1}},
      {Ease::OutQuint, {0, 0.7626953f, 0.96875f, 0.9990234f, 1}},
      {Ease::InOutQuint, {0, 0.015625f, 0.5f, 0.984375f, 1}},
      {Ease::InExpo, {0, 0.005524272f, 0.03125f, 0.1767767f, 1}},
      {Ease::OutExpo, {0, 0.8232233f, 0.96875f, 0.9944757f, 1}},
      {Ease::InOutExpo, {0, 0.015625f, 0.5f, 0.984375f, 1}},
      {Ease::InCirc, {0, 0.03175416f, 0.1339746f, 0.3385622f, 1}},
      {Ease::OutCirc, {0, 0.6614378f, 0.8660254f, 0.9682458f, 1}},
      {Ease::InOutCirc, {0, 0.0669873f, 0.5f, 0.9330127f, 1}},
      {Ease::InElastic, {0, -0.005524272f, -0.015625f, 0.08838835f, 1}},
      {Ease::OutElastic, {0, 0.9116117f, 1.015625f, 1.005524f, 1}},
      {Ease::InOutElastic, {0, 0.01196944f, 0.5f, 0.9880306f, 1}},
      {Ease::InBack, {0, -0.06413656f, -0.0876975f, 0.1825903f, 1}},
      {Ease::OutBack, {0, 0.8174097f, 1.087697f, 1.064137f, 1}},
      {Ease::InOutBack, {0, -0.09968184f, 0.5f, 1.099682f, 1}},
      {Ease::InBounce, {0, 0.02734375f, 0.234375f, 0.5273438f, 1}},
      {Ease::OutBounce, {0, 0.4726562f, 0.765625f, 0.9726562f, 1}},
      {Ease::InOutBounce, {0, 0.1171875f, 0.5f, 0.8828125f, 1}},
  };
  const float ts[5] = {0, 0.25f, 0.5f, 0.75f, 1};
  for (const Row& row : rows)
    for (int i = 0; i < 5; ++i)
      EXPECT_NEAR(Easing::Evaluate(row.ease, ts[i]), row.at[i], 2e-6f) << "ease " << int(row.ease) << " at " << ts[i];
  // The ends are exact, so a finished tween sits exactly on its end value.
  for (const Row& row : rows) {
    // The bare formulas do not give this: 2^(10(t - 1)) for InExpo is about 0.001 at t = 0. Hence
    // the test for equality instead of a tolerance.
    EXPECT_EQ(Easing::Evaluate(row.ease, 0), 0.0f);
    EXPECT_EQ(Easing::Evaluate(row.ease, 1), 1.0f);
  }
}

TEST_F(TweenTest, AMoveEasesOutQuadByDefaultAndLandsExactlyOnItsEnd) {
  Transform& t = Made();
  t.SetPosition({1, 2, 3});
  int completed = 0;
  TweenHandle h = Tweens::Move(t, {0.1f, 0.7f, -3}, 1).OnComplete([&] { ++completed; });
  Run(0.5f);
  // Half the time on OutQuad is three quarters of the way: 1 - 0.9 * 0.75 = 0.325.
  EXPECT_NEAR(t.position().x, 1 + (0.1f - 1) * 0.75f, 1e-5f);
  EXPECT_TRUE(h.IsPlaying());
  Run(0.5f);
  // 0.1 and 0.7 have no exact binary form, so start plus difference could be off in the last bit;
  // the end value itself has to be written.
  EXPECT_EQ(t.position(), Vector3(0.1f, 0.7f, -3));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(h.IsActive());
  Run(1);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, LoopModesEndWhereTheirLoopsTakeThem) {
  struct Case {
    LoopType type;
    int loops;
    // 1.25 s is a quarter into the second loop. Restart is again at 2.5, Yoyo is on its way back
    // at 10 - 2.5 = 7.5, and Incremental adds to the first loop's end, 10 + 2.5 = 12.5. At the end
    // Yoyo is home after an even number of loops and at 10 after an odd one, while Incremental has
    // added up to 30.
    float at1_25, atEnd;  // x after 1.25 s and after all loops, moving 0 → 10 in 1 s
  };
  const Case cases[] = {
      {LoopType::Restart, 3, 2.5f, 10},
      {LoopType::Yoyo, 2, 7.5f, 0},
      {LoopType::Yoyo, 3, 7.5f, 10},
      {LoopType::Incremental, 3, 12.5f, 30},
  };
  for (const Case& c : cases) {
    Transform& t = Made();
    int completed = 0;
    Tweens::LocalMove(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
    Run(1.25f);
    EXPECT_NEAR(t.localPosition().x, c.at1_25, 1e-4f) << int(c.type) << " x" << c.loops;
    // This runs 1.25 s past the last loop, so a tween that went on or completed twice would show.
    Run(float(c.loops));
    EXPECT_FLOAT_EQ(t.localPosition().x, c.atEnd) << int(c.type) << " x" << c.loops;
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(TweenTest, EndlessIncrementalSpinKeepsTurningAndHalfTurnsGoTheWayGiven) {
  Transform& wheel = Made("wheel");
  Transform& dial = Made("dial");
  dial.SetLocalEulerAngles({0, 350, 0});
  // -180 exactly is a half turn backwards, and each loop adds another.
  Tweens::LocalRotate(wheel, {0, 0, -180}, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
  Tweens::LocalRotate(dial, {0, 10, 0}, 1.5f).SetEase(Ease::Linear);  // the short way, through 0
  Run(0.25f);
  // A quarter second is half a loop, -90, which reads back as 270.
  EXPECT_NEAR(wheel.localEulerAngles().z, 270, 1e-2f);
  Run(0.5f);
  // Halfway along the 20 degrees from 350 to 10 the dial stands at 0, which may read back as just
  // under 360; DeltaAngle measures the difference around the circle.
  EXPECT_NEAR(Mathf::DeltaAngle(dial.localEulerAngles().y, 0), 0, 1e-2f);
  EXPECT_NEAR(wheel.localEulerAngles().z, 90, 1e-2f);  // -270
  // Long enough for the dial to finish, while a loop count of -1 keeps the wheel turning.
  Run(10);
  EXPECT_TRUE(Tweens::IsTweening(&wheel));
  EXPECT_NEAR(dial.localEulerAngles().y, 10, 1e-2f);
}

TEST_F(TweenTest, TheStartIsReadWhenTheDelayIsOver) {
  Transform& t = Made();
  int updates = 0;
  Tweens::LocalMove(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnUpdate([&] { ++updates; });
  Run(0.25f);
  EXPECT_EQ(t.localPosition().x, 0);
  EXPECT_EQ(updates, 0);
  t.SetLocalPosition({2, 0, 0});  // moved by the game while the tween waits
  Run(0.75f);
  // One second has passed, half of it delay. The end stays at the absolute 10, so the tween covers
  // 8 from its late start and is at 2 + 4 = 6.
  EXPECT_NEAR(t.localPosition().x, 2 + 8 * 0.5f, 1e-5f);
}

TEST_F(TweenTest, PausePlayKillAndCompleteByIdAndByTarget) {
  Transform& a = Made("a");
  Transform& b = Made("b");
  int aDone = 0, bDone = 0;
  Tweens::LocalMove(a, {8, 0, 0}, 1).SetEase(Ease::Linear).SetId(7).OnComplete([&] { ++aDone; });
  // Two tweens share id 7 and target a, so calls by either key must reach both and report 2.
  Tweens::Scale(a, 3, 1).SetId(7);
  Tweens::LocalMove(b, {8, 0, 0}, 1).SetEase(Ease::Linear).SetId(8).OnComplete([&] { ++bDone; });

  EXPECT_EQ(Tweens::Pause(7), 2);
  Run(0.5f);
  EXPECT_EQ(a.localPosition().x, 0);
  EXPECT_EQ(b.localPosition().x, 4);
  EXPECT_TRUE(Tweens::IsTweening(7));  // paused tweens are still alive

  EXPECT_EQ(Tweens::Play(&a), 2);
  // Time spent paused is not made up: a quarter second after resuming, x is a quarter of 8.
  Run(0.25f);
  EXPECT_EQ(a.localPosition().x, 2);

  // Without the completing flag, Kill leaves the value where it stands, 6 after 0.75 s, and
  // OnComplete does not run.
  EXPECT_EQ(Tweens::Kill(&b), 1);
  Run(0.25f);
  EXPECT_EQ(b.localPosition().x, 6);
  EXPECT_FALSE(Tweens::IsTweening(8));
  EXPECT_EQ(bDone, 0);

  EXPECT_EQ(Tweens::Kill(7, true), 2);  // to the end, OnComplete once
  EXPECT_EQ(a.localPosition().x, 8);
  EXPECT_EQ(a.localScale(), Vector3(3, 3, 3));
  EXPECT_EQ(aDone, 1);
  // Finished tweens are no longer found, so repeated calls report 0 and do not fire OnComplete
  // again.
  EXPECT_EQ(Tweens::Complete(7), 0);
  EXPECT_EQ(Tweens::Kill(7, true), 0);
  Run(1);
  EXPECT_EQ(aDone, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);

  // A completion that chains a new tween with the same id leaves the new one alone.
  std::function<void()> chain = [&] { Tweens::LocalMove(b, {0, 0, 0}, 1).SetId(9).OnComplete(chain); };
  Tweens::LocalMove(b, {1, 0, 0}, 1).SetId(9).OnComplete(chain);
  // Complete must take only the tweens that existed when it was called. Were the successor
  // completed too, it would make yet another with id 9 and the call would not end.
  EXPECT_EQ(Tweens::Complete(9), 1);
  EXPECT_TRUE(Tweens::IsTweening(9));
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensSilently) {
  GameObject* go = GameObject::Create("doomed");
  Tinted& tint = go->AddComponent<Tinted>();
  Tinted* raw = &tint;
  int callbacks = 0;
  TweenHandle move = Tweens::Move(go->transform(), {5, 0, 0}, 1).OnUpdate([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
  // The setter captures a raw pointer: only the target binding keeps it from writing to freed memory.
  Tweens::ColorTo(&tint, [raw] { return raw->color; }, [raw](Color c) { raw->color = c; ++raw->writes; }, Color::red(), 1)
      .OnComplete([&] { ++callbacks; });
  Run(0.25f);
  // One write in each of two frames shows that the setter was really running before its target
  // goes.
  EXPECT_EQ(tint.writes, 2);
  Destroy(go);
  rt.Frame();  // destroyed at the end of this frame
  // The tweens may still have stepped in the frame that destroyed the object, so counting starts
  // again after it. The two seconds that follow would bring a surviving tween to its OnComplete.
  callbacks = 0;
  Run(2);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TweensOutliveASceneLoadButTheirTargetsDoNot) {
  rt.RegisterScene("Next", [](SceneBuild&) {});
  Transform& t = Made();
  float counted = 0;
  int done = 0;
  Tweens::LocalMove(t, {1, 0, 0}, 1).OnComplete([&] { ++done; });
  // This tween has no target, so the scene load leaves it running. It accounts for the one
  // completion counted below; the Transform's tween ends unheard.
  Tweens::Value(0, 100, 1, [&](float v) { counted = v; }).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  Run(0.5f);
  rt.LoadSceneImmediately("Next");
  Run(1);
  EXPECT_EQ(counted, 100);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, TimeScaleZeroHaltsScaledTweensOnly) {
  Transform& scaled = Made("scaled");
  Transform& unscaled = Made("unscaled");
  Tweens::LocalMove(scaled, {1, 0, 0}, 1).SetEase(Ease::Linear);
  // SetUpdate(true) puts this tween on unscaled time, so after the halted half second it is
  // halfway while the other has not moved.
  Tweens::LocalMove(unscaled, {1, 0, 0}, 1).SetEase(Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0);
  Run(0.5f);
  EXPECT_EQ(scaled.localPosition().x, 0);
  EXPECT_EQ(unscaled.localPosition().x, 0.5f);
  Time::SetTimeScale(1);
  Run(0.5f);
  EXPECT_EQ(scaled.localPosition().x, 0.5f);
  EXPECT_EQ(unscaled.localPosition().x, 1);
}

TEST_F(TweenTest, TweensMadeInACallbackStartNextFrameAndOldHandlesNeverReachTheirSlots) {
  // The tweens write values from 0 to 1, so -1 marks one that has not been stepped yet.
  std::vector<float> values(600, -1);
  std::vector<TweenHandle> made;
  // Zero length makes it complete in the first frame, which runs the callback while tweens are
  // being stepped.
  TweenHandle first = Tweens::Value(0, 1, 0, [](float) {}).OnComplete([&] {
    // Enough to outgrow the pool while it is being stepped.
    for (size_t i = 0; i < values.size(); ++i)
      made.push_back(Tweens::Value(0, 1, 1, [&values, i](float v) { values[i] = v; }).SetEase(Ease::Linear));
  });
  rt.Frame();
  ASSERT_EQ(made.size(), values.size());
  EXPECT_EQ(values[0], -1);  // not stepped in the frame that made it
  rt.Frame();
  EXPECT_EQ(values[0], kFrame);
  EXPECT_EQ(values[599], kFrame);
  // The first tween's slot now belongs to a newer tween: the stale handle must not touch it.
  first.Kill();
  first.Pause();
  EXPECT_EQ(Tweens::ActiveCount(), 600);
  rt.Frame();
  // Two steps each: had the stale handle paused a tween, its value would still be at one.
  for (float v : values) ASSERT_EQ(v, 2 * kFrame);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheOthersCarryOn) {
  Log::SetQuiet(true);
  // An older entry could otherwise satisfy the search for the text below.
  Log::ClearRecent();
  Transform& t = Made();
  // Throws on its updates; the move created after it must still be stepped in the same frames and
  // finish.
  Tweens::Value(0, 1, 1, [](float) {}).OnUpdate([] { throw std::runtime_error("boom"); });
  Tweens::LocalMove(t, {1, 0, 0}, 0.5f);
  Run(0.5f);
  Log::SetQuiet(false);
  EXPECT_GE(Log::ErrorCount(), 1);
  EXPECT_NE(Log::Recent().find("boom"), std::string::npos);
  EXPECT_EQ(t.localPosition().x, 1);
}

TEST_F(TweenTest, RelativeAndZeroLengthTweens) {
  Transform& t = Made();
  t.SetLocalPosition({1, 1, 1});
  // SetRelative turns the vector into an offset: (1, 1, 1) plus (0, 5, 0) ends at (1, 6, 1).
  Tweens::LocalMove(t, {0, 5, 0}, 0.5f).SetRelative();
  Transform& snap = Made("snap");
  int done = 0;
  Tweens::LocalRotate(snap, {0, 90, 0}, 0).OnComplete([&] { ++done; });  // an immediate jump
  rt.Frame();
  EXPECT_NEAR(snap.localEulerAngles().y, 90, 1e-3f);
  EXPECT_EQ(done, 1);
  Run(0.5f);
  EXPECT_EQ(t.localPosition(), Vector3(1, 6, 1));
}

TEST_F(TweenTest, AShakeStaysWithinItsStrengthOffItsStillAxisAndReturnsHome) {
  Transform& cam = Made("cam");
  cam.SetLocalPosition({1, 2, 3});
  Tweens::ShakePosition(cam, 1, Vector3{0.1f, 0.2f, 0}, 10, 90, true);
  float furthest = 0;
  // Seven frames reach 0.875 s of the one-second shake. The eighth ends it, so the exact return
  // home is checked after the loop.
  for (int i = 0; i < 7; ++i) {
    rt.Frame();
    Vector3 off = cam.localPosition() - Vector3{1, 2, 3};
    EXPECT_LE(std::fabs(off.x), 0.1f + 1e-5f);
    EXPECT_LE(std::fabs(off.y), 0.2f + 1e-5f);
    EXPECT_EQ(off.z, 0);
    furthest = std::max(furthest, off.magnitude());
  }
  // A shake that did not move at all would pass the limits above.
  EXPECT_GT(furthest, 0.01f);
  rt.Frame();
  EXPECT_EQ(cam.localPosition(), Vector3(1, 2, 3));
}

TEST_F(TweenTest, FadeMovesAlphaAloneAndNullTargetsMakeNothing) {
  Log::SetQuiet(true);
  Tinted& tint = GameObject::Create("image")->AddComponent<Tinted>();
  Tinted* raw = &tint;
  Tweens::Fade(&tint, [raw] { return raw->color; }, [raw](Color c) { raw->color = c; }, 0, 1).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_EQ(tint.color, Color(0.2f, 0.4f, 0.6f, 0.5f));
  TweenHandle none = Tweens::Move(Ref<Transform>(), {1, 1, 1}, 1);
  EXPECT_FALSE(none);
  none.SetEase(Ease::OutBack).SetId(3).Kill();  // an empty handle ignores everything
  Log::SetQuiet(false);
  // The fade is only halfway, so it is the one tween alive; the null target added none.
  EXPECT_EQ(Tweens::ActiveCount(), 1);
}

}  // namespace
}  // namespace wb
