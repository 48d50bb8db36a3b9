// The fixed-step catch-up on a device too slow for its physics: a frame starts no further step
// once its steps have used up their share of real time, and the game clock drops the time that
// was not stepped, so the game slows down instead of falling further behind every frame.

#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/Time.h"

using namespace wb;

namespace {

double g_now = 0;      // the runtime's step clock, seconds
double g_stepCost = 0; // real time each physics step takes

class CostlyStep : public Component {
  WB_COMPONENT(CostlyStep)
 public:
  void FixedUpdate() override { g_now += g_stepCost; }
};

struct Case {
  const char* what;
  double stepCost;       // seconds of real time per step
  float frame;           // real seconds per frame
  int stepsPerFrame;     // what each frame runs once the catch-up has settled
};

TEST(CatchUpTest, StepsAreBoundedByTimeAndCountAndTheGameClockKeepsPaceWithThePhysics) {
  const Case cases[] = {
      {"a fast device keeps up with real time", 0.0005, 0.04f, 2},
      {"steps that take longer than the budget: one a frame, never a spiral", 0.012, 0.05f, 1},
      {"a little over half the budget a step: two a frame", 0.0045, 0.1f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RuntimeOptions o;
    o.maxFixedStepSeconds = 0.008f;
    o.stepClock = [] { return g_now; };
    Runtime rt(o);
    g_stepCost = c.stepCost;
    GameObject::Create("Physics")->AddComponent<CostlyStep>();
    rt.Frame(c.frame);  // starts the component
    for (int i = 0; i < 20; ++i) {
      const uint64_t before = rt.time().fixedStepCount;
      rt.Frame(c.frame);
      EXPECT_EQ(int(rt.time().fixedStepCount - before), c.stepsPerFrame);
      // Game time and physics time never part by more than a step.
      EXPECT_NEAR(rt.time().time, rt.time().fixedTime, rt.time().fixedDeltaTime + 1e-4);
      EXPECT_LT(Time::deltaTime(), (c.stepsPerFrame + 1) * rt.time().fixedDeltaTime);
    }
    const double stepped = rt.time().fixedTime, real = rt.time().unscaledTime;
    if (c.stepsPerFrame * rt.time().fixedDeltaTime >= c.frame) {
      EXPECT_NEAR(stepped, real, rt.time().fixedDeltaTime);
      EXPECT_NEAR(rt.time().droppedTime, 0, 1e-6);
    } else {
      EXPECT_LT(stepped, real * 0.9) << "the game plays slower than real time";
      EXPECT_NEAR(rt.time().droppedTime, real - rt.time().time, 1e-3);
    }
  }
}

TEST(CatchUpTest, ALongFrameOnAFastDeviceStopsAtTheStepBoundAndKeepsItsClock) {
  RuntimeOptions o;
  o.maxFixedStepSeconds = 0.008f;
  o.stepClock = [] { return g_now; };
  Runtime rt(o);
  g_stepCost = 0;
  rt.Frame(1.0f / 3.0f);
  EXPECT_EQ(rt.time().fixedStepCount, 5u);
  EXPECT_NEAR(rt.time().time, 1.0 / 3.0, 1e-6) << "a hitch is skipped by the physics alone";
}

TEST(CatchUpTest, WithoutABudgetHeadlessRunsStepTheSameOnEveryMachine) {
  RuntimeOptions o;
  o.stepClock = [] { return g_now; };
  Runtime rt(o);
  g_stepCost = 1.0;  // absurdly slow: ignored, as nothing measures it
  GameObject::Create("Physics")->AddComponent<CostlyStep>();
  for (int i = 0; i < 30; ++i) rt.Frame(0.1f);
  EXPECT_EQ(rt.time().fixedStepCount, 30u * 5u);
}

}  // namespace
