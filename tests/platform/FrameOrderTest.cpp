// One frame of the runtime, recorded from every place game code can run in it: input, each
// physics step with its contact events and FixedUpdate, Update, timed routines, tweens, animation
// events, LateUpdate, render, and the end of the frame where destroyed objects go.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/LogWatch.h"
#include "platform/Animation.h"
#include "platform/Physics.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

using namespace wb;

namespace {

std::vector<std::string> g_order;

void Note(const std::string& what) {
  if (g_order.empty() || g_order.back() != what) g_order.push_back(what);
}

// Added after the engine's own services, so it marks where each phase of theirs has finished.
class PhaseLog : public FrameHook {
 public:
  void OnPhase(FramePhase phase, float) override {
    static const char* const kNames[] = {"input done", "step done", "tweens done", "animation done", "render done",
                                         "end of frame done"};
    Note(kNames[int(phase)]);
  }
};

class Actor : public Component, public AnimationEventReceiver {
  WB_COMPONENT(Actor)
 public:
  void Start() override { StartCoroutine(Tick()); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnCollisionEnter(const Collision&) override { Note("contact"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Step() { Note("animation event"); }
  bool OnAnimationEvent(std::string_view name, const AnimationEventArgs& args) override {
    static const AnimationEventMethod<Actor> kEvents[] = {{"Step", &Actor::Step}};
    return DispatchAnimationEvent(*this, name, args, kEvents);
  }

 private:
  Routine Tick() {
    for (;;) {
      co_await WaitForSeconds(0);
      Note("routine");
    }
  }
};

}  // namespace

TEST(FrameOrderTest, OneFrameRunsItsPhasesInTheDocumentedOrder) {
  test::LogWatch log;
  Runtime rt;
  PhaseLog phases;
  rt.AddHook(&phases);
  GameObject::Create("ground")->AddComponent<GroundCollider>();
  // A ball a hair above the ground, falling: it touches down in the first physics step.
  GameObject* ball = GameObject::Create("ball");
  ball->transform().SetPosition({0, 0.101f, 0});
  ball->AddComponent<SphereCollider>().SetRadius(0.1f);
  ball->AddComponent<Rigidbody>().SetVelocity({0, -1, 0});
  Actor& actor = ball->AddComponent<Actor>();
  GameObject::Create("Bone", &ball->transform());
  auto clip = ClipBuilder("Walk").Length(1).Loop().Position("Bone", 0, {}).Event(0.03f, "Step").Build();
  ball->AddComponent<Animator>(ControllerBuilder("One").State("Walk", clip).Build());
  rt.Frame();  // Start, and the routine's first wait
  Tweens::Value(0, 1, 10, [](float) { Note("tween"); }).SetTarget(&actor);
  g_order.clear();

  Destroy(ball);  // goes at the end of this frame
  rt.Frame(0.04f);  // two physics steps
  rt.RemoveHook(&phases);
  EXPECT_EQ(g_order, (std::vector<std::string>{"input done", "contact", "step done", "FixedUpdate", "step done",
                                               "FixedUpdate", "Update", "routine", "tween", "tweens done",
                                               "animation event", "animation done", "LateUpdate", "render done",
                                               "OnDestroy", "end of frame done"}));
}
