/*
 * Drives coroutines started on a component through a Runtime stepped by hand, and checks when they
 * resume, stop and release what they hold. The routines count their progress in ticks, which the
 * tests read between batches of frames. The frame counts assume 60 frames a second of scaled time,
 * with a frame or more of slack around a deadline.
 */
#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/Time.h"

using namespace wb;

namespace {
class Timer : public Component {
  WB_COMPONENT(Timer)
 public:
  int ticks = 0;
  bool childDone = false;
  float endedAt = -1;
  Routine Every(float seconds, int count) {
    for (int i = 0; i < count; ++i) {
      co_await WaitForSeconds(seconds);
      ++ticks;
    }
    endedAt = Time::time();
  }
  Routine Child() {
    co_await WaitForSeconds(0.5f);
    childDone = true;
  }
  // The tick comes after the awaited child, so it shows that the parent resumed, and did so once.
  Routine Parent() {
    co_await Child();
    ++ticks;
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame();
      ++ticks;
    }
  }
  // Takes a pointer because the handle exists only after StartCoroutine returns. The first wait
  // lets the caller store it before it is read here, and the handle must outlive the routine.
  Routine SelfStop(RoutineHandle* h) {
    co_await NextFrame();
    ++ticks;
    StopCoroutine(*h);  // stopping itself ends it at this wait
    co_await NextFrame();
    ++ticks;
  }
};

struct RoutineTest : ::testing::Test {
  // Declared before the timer, so the runtime exists when the object is created in it.
  Runtime rt;
  Timer* timer = &GameObject::Create("t")->AddComponent<Timer>();
};
}  // namespace

TEST_F(RoutineTest, WaitsScaledSecondsAndResumesOnTime) {
  timer->StartCoroutine(timer->Every(1.0f, 3));
  // One second is 60 frames: 59 fall short of it, and two more go past it.
  rt.Frames(59);
  EXPECT_EQ(timer->ticks, 0);
  rt.Frames(2);
  EXPECT_EQ(timer->ticks, 1);
  rt.Frames(200);
  EXPECT_EQ(timer->ticks, 3);
  EXPECT_NEAR(timer->endedAt, 3.0f, 1.0f / 60.0f + 1e-4f);
}

TEST_F(RoutineTest, TimeScaleZeroHaltsSecondsButNotFrames) {
  timer->StartCoroutine(timer->Every(0.1f, 100));
  // Seven frames are about 0.117 s, enough for one tick at 0.1 s.
  rt.Frames(7);
  int before = timer->ticks;
  Time::SetTimeScale(0);
  rt.Frames(120);
  EXPECT_EQ(timer->ticks, before);
  Time::SetTimeScale(1);
  timer->StartCoroutine(timer->Frames(5));
  rt.Frames(5);
  // The seconds routine runs again too and may add a tick of its own, so this is a lower bound.
  EXPECT_GE(timer->ticks, before + 5);
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
  RoutineHandle h = timer->StartCoroutine(timer->Every(0.1f, 100));
  rt.Frames(12);
  int seen = timer->ticks;
  EXPECT_GT(seen, 0);
  timer->gameObject().SetActive(false);
  EXPECT_FALSE(rt.routines().IsRunning(h));
  timer->gameObject().SetActive(true);
  rt.Frames(60);
  EXPECT_EQ(timer->ticks, seen) << "re-activation does not bring it back";
  EXPECT_EQ(timer->StartCoroutine(Routine()), RoutineHandle{}) << "an empty routine gives an empty handle";

  timer->StartCoroutine(timer->Every(0.1f, 100));
  Destroy(&timer->gameObject());
  rt.Frame();
  EXPECT_EQ(rt.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppingEndedEmptyOrOwnHandlesIsHarmless) {
  RoutineHandle none;
  timer->StopCoroutine(none);
  RoutineHandle h = timer->StartCoroutine(timer->Frames(1));
  rt.Frames(3);
  timer->StopCoroutine(h);  // ended already
  RoutineHandle self;
  self = timer->StartCoroutine(timer->SelfStop(&self));
  rt.Frames(3);
  EXPECT_EQ(timer->ticks, 2) << "1 from Frames, 1 before the self-stop";
  EXPECT_EQ(rt.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AwaitingAChildWaitsForItToEnd) {
  timer->StartCoroutine(timer->Parent());
  // The child waits 0.5 s, which is 30 frames: 20 are too few and 40 are enough.
  rt.Frames(20);
  EXPECT_FALSE(timer->childDone);
  rt.Frames(20);
  EXPECT_TRUE(timer->childDone);
  EXPECT_EQ(timer->ticks, 1);
}

TEST_F(RoutineTest, InactiveObjectsCannotStartRoutines) {
  timer->gameObject().SetActive(false);
  EXPECT_FALSE(timer->StartCoroutine(timer->Frames(3)));
}

TEST_F(RoutineTest, AConditionOwningAResourceKeepsItAliveUntilTheRoutineEnds) {
  // The condition's captures are held exactly once while the routine waits and released after.
  auto op = std::make_shared<int>(0);
  struct Waiter : Component {
    WB_COMPONENT(Waiter)
   public:
    bool done = false;
    // The pointer is taken by value, so the coroutine keeps its own copy while it is suspended; a
    // reference could dangle.
    Routine Wait(std::shared_ptr<int> op) {
      auto ready = [op] { return *op == 1; };
      co_await WaitUntil(ready);
      done = true;
    }
  };
  Waiter& w = timer->gameObject().AddComponent<Waiter>();
  w.StartCoroutine(w.Wait(op));
  rt.Frames(3);
  EXPECT_FALSE(w.done);
  *op = 1;
  rt.Frames(2);
  EXPECT_TRUE(w.done);
  // The one remaining owner is the test's own variable.
  EXPECT_EQ(op.use_count(), 1) << "nothing of the ended routine still holds the resource";
}
