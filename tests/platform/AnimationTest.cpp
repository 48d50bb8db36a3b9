/*
 * Tests clip playback, events, state changes, layers, look-at and skinned meshes on a tiny
 * skeleton of named objects. A typical test builds a clip, wraps it in a controller, adds an
 * animator to a rig and runs frames, then compares bone transforms or the calls a probe component
 * counted. Clips find bones by path below the animated object, so the names in the rig and the
 * clips must agree. Expected values follow from the frame step of a sixtieth of a second: 30
 * frames are half a second. Blend shapes and render list membership are checked without running a
 * frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Animation.h"
#include "platform/Log.h"
#include "platform/Scene.h"

using namespace wb;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Takes the clip events a game component would: by name, through a table.
class EventLog : public Component, public AnimationEventReceiver {
  WB_COMPONENT(EventLog)
 public:
  // The value -1 is not one the test clip sends, so it shows that no lock event has arrived.
  int hits = 0, lockInt = -1;
  float lockFloat = -1;
  void HitOnDoor() { ++hits; }
  void ShootLockOnOff(const AnimationEventArgs& a) {
    lockInt = a.intParameter;
    lockFloat = a.floatParameter;
  }
  // Deactivates its own object from inside an event, to test that the animator copes with being
  // switched off while it is firing.
  void Hide() { gameObject().SetActive(false); }
  bool OnAnimationEvent(std::string_view name, const AnimationEventArgs& args) override {
    // Maps event names to members, with or without the argument struct. It is static, so it is
    // built once and shared by all instances.
    static const AnimationEventMethod<EventLog> kEvents[] = {
        {"HitOnDoor", &EventLog::HitOnDoor}, {"ShootLockOnOff", &EventLog::ShootLockOnOff}, {"Hide", &EventLog::Hide}};
    return DispatchAnimationEvent(*this, name, args, kEvents);
  }
};

// Asks for a look-at on every IK call and counts the calls. Full weight is given on layer 0 alone,
// so any further layer would ask for none.
class LookAtProbe : public Component, public AnimatorIKReceiver {
  WB_COMPONENT(LookAtProbe)
 public:
  int calls = 0;
  Vector3 target{0, 0.8f, 5};
  void OnAnimatorIK(int layer) override {
    ++calls;
    Animator* a = GetComponent<Animator>();
    a->SetLookAtPosition(target);
    a->SetLookAtWeight(layer == 0 ? 1.0f : 0.0f);
  }
};

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    // Starts each test with an empty recent log, since one test searches that text for its own
    // messages.
    Log::ClearRecent();
  }
  void TearDown() override { Log::SetQuiet(false); }

  // Model / Hips / Spine / Head, the spine and head resting above the hips.
  static GameObject* Rig(const char* name = "Model") {
    GameObject* model = GameObject::Create(name);
    GameObject* hips = GameObject::Create("Hips", &model->transform());
    GameObject* spine = GameObject::Create("Spine", &hips->transform());
    spine->transform().SetLocalPosition({0, 0.5f, 0});
    GameObject::Create("Head", &spine->transform())->transform().SetLocalPosition({0, 0.3f, 0});
    return model;
  }
  // Dereferences the result at once, so the path must exist; it is relative to the model, as in
  // "Hips/Spine".
  static Transform& Bone(GameObject* model, const char* path) { return *model->transform().Find(path); }
  // With a single state and no parameters, the clip starts on the first frame without any setup.
  static std::shared_ptr<const AnimationControllerAsset> OneState(std::shared_ptr<const AnimationClip> clip) {
    return ControllerBuilder("Single").State("Play", std::move(clip)).Build();
  }
  // Compares rotations by the angle between them, because different Euler triples or quaternion
  // signs can mean the same rotation.
  static float DegreesFrom(const Transform& t, Vector3 euler) { return Quaternion::Angle(t.localRotation(), Quaternion::Euler(euler)); }

  Runtime rt;
};

TEST_F(AnimationTest, AnEventFiresOnceEachTimePlaybackCrossesItAndNeverWhenFrozen) {
  // Counts follow from the time covered. At 0.3 s per frame, a 0.1 s loop crosses its event at
  // 0.05, 0.15 and 0.25, which makes 3. With the event at time 0, 150 frames last 2.5 s and cross
  // 0, 1 and 2. In the 0.25 s loop, 70 frames reach about 1.17 s and cross 0, 0.25, 0.5, 0.75 and
  // 1, so a seam that falls exactly on a frame may be neither missed nor counted twice.
  struct Case {
    const char* what;
    float length, at, speed, frame;
    int frames, fires;
  } cases[] = {
      {"once per loop", 1.0f, 0.5f, 1, kFrame, 600, 10},
      {"twice as often at speed 2", 1.0f, 0.5f, 2, kFrame, 600, 20},
      {"every pass of a loop that wraps several times in one frame", 0.1f, 0.05f, 1, 0.3f, 1, 3},
      {"at the start and at every wrap", 1.0f, 0.0f, 1, kFrame, 150, 3},
      {"at the seam of a loop that frames divide evenly", 0.25f, 0.0f, 1, kFrame, 70, 5},
      {"never at speed 0", 1.0f, 0.5f, 0, kFrame, 600, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* model = Rig();
    auto clip = ClipBuilder("Attack").Length(c.length).Loop().Position("Hips", 0, {}).Event(c.at, "HitOnDoor").Build();
    auto& log = model->AddComponent<EventLog>();
    model->AddComponent<Animator>(OneState(clip)).speed = c.speed;
    for (int i = 0; i < c.frames; ++i) rt.Frame(c.frame);
    EXPECT_EQ(log.hits, c.fires);
    Destroy(model);
  }
}

TEST_F(AnimationTest, SpeedZeroFreezesThePoseAndTheClock) {
  GameObject* model = Rig();
  auto clip = ClipBuilder("Slide").Length(1).Loop().Position("Hips", 0, {0, 0, 0}).Position("Hips", 1, {1, 0, 0}).Build();
  auto& animator = model->AddComponent<Animator>(OneState(clip));
  rt.Frames(30);
  const float x = Bone(model, "Hips").localPosition().x;
  const float t = animator.GetCurrentStateNormalizedTime();
  // One frame moves the bone by about 0.017, so the tolerance allows for a single frame of
  // difference.
  EXPECT_NEAR(x, 0.5f, 0.02f);

  animator.speed = 0;
  rt.Frames(60);
  // Exact equality is intended: a frozen animator must not drift even by rounding.
  EXPECT_EQ(Bone(model, "Hips").localPosition().x, x);
  EXPECT_EQ(animator.GetCurrentStateNormalizedTime(), t);

  animator.speed = 1;
  rt.Frames(6);
  // Six frames add 0.1 s to the frozen clock. The second spent at speed 0 is not caught up.
  EXPECT_NEAR(Bone(model, "Hips").localPosition().x, x + 0.1f, 0.01f);
}

TEST_F(AnimationTest, ParametersPickTheMappedStateAndTheCrossFadeReachesItsPose) {
  auto walk = ClipBuilder("Walk").Length(1).Loop().Rotation("Hips", 0, Vector3{0, 0, 0}).Build();
  auto run = ClipBuilder("Run").Length(1).Loop().Rotation("Hips", 0, Vector3{0, 90, 0}).Build();
  // Each AnyState rule may fire from whichever state is playing, and its conditions are joined by
  // "and". The 0.2 s fade lasts twelve frames, which the frame counts below rely on.
  auto controller = ControllerBuilder("Enemy")
                        .Int("EnemyType")
                        .Int("AnimationCategory")
                        .CrossFade(0.2f)
                        .State("Walk", walk)
                        .State("Run", run)
                        .AnyState("Walk").WhenEquals("AnimationCategory", 0)
                        .AnyState("Run").WhenEquals("EnemyType", 2).WhenEquals("AnimationCategory", 1)
                        .Build();
  GameObject* model = Rig();
  auto& animator = model->AddComponent<Animator>(controller);
  Transform& hips = Bone(model, "Hips");

  // What the parameters select before the first frame plays at once, without a fade.
  animator.SetInteger("EnemyType", 2);
  animator.SetInteger("AnimationCategory", 1);
  rt.Frame();
  EXPECT_EQ(animator.GetCurrentStateName(), "Run");
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_LT(DegreesFrom(hips, {0, 90, 0}), 0.01f);

  // Later changes cross-fade: part way after a few frames, all the way after the fade time.
  animator.SetInteger("AnimationCategory", 0);
  // Six of twelve frames put the hips near the middle, well over 10 degrees from either end. The
  // ten frames that follow take it past the end of the fade.
  rt.Frames(6);
  EXPECT_EQ(animator.GetCurrentStateName(), "Walk");
  EXPECT_TRUE(animator.IsInTransition());
  EXPECT_GT(DegreesFrom(hips, {0, 0, 0}), 10.0f);
  EXPECT_GT(DegreesFrom(hips, {0, 90, 0}), 10.0f);
  rt.Frames(10);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_LT(DegreesFrom(hips, {0, 0, 0}), 0.01f);

  // Every condition must hold: the right category with another family selects nothing new.
  animator.SetInteger("EnemyType", 3);
  animator.SetInteger("AnimationCategory", 1);
  rt.Frames(3);
  EXPECT_EQ(animator.GetCurrentStateName(), "Walk");

  // A fade interrupted half way carries on from the pose reached, without a jump, and ends on
  // the newest state's pose.
  animator.SetInteger("EnemyType", 2);
  // Type 2 together with the category still at 1 now selects Run, and six frames stop that fade
  // about half way.
  rt.Frames(6);
  const float reached = DegreesFrom(hips, {0, 0, 0});
  animator.SetInteger("AnimationCategory", 0);
  rt.Frame();
  // A restart from a pure Walk or Run pose would jump by roughly 45 degrees, far outside the 8
  // allowed for one frame of normal movement.
  EXPECT_NEAR(DegreesFrom(hips, {0, 0, 0}), reached, 8.0f);
  rt.Frames(15);
  EXPECT_EQ(animator.GetCurrentStateName(), "Walk");
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_LT(DegreesFrom(hips, {0, 0, 0}), 0.01f);
}

TEST_F(AnimationTest, AClampedClipHoldsItsLastPoseAndFiresItsEndEventOnce) {
  GameObject* model = Rig();
  auto clip = ClipBuilder("Die").Length(0.5f).Position("Hips", 0, {0, 0, 0}).Position("Hips", 0.5f, {0, -1, 0})
                  .Event(0.5f, "HitOnDoor").Build();
  auto& log = model->AddComponent<EventLog>();
  auto& animator = model->AddComponent<Animator>(OneState(clip));
  // Two seconds is four times the clip's length. Without Loop() the time may run past the end, but
  // the pose stays at the last key and the event at 0.5 must not repeat.
  rt.Frames(120);
  EXPECT_FLOAT_EQ(Bone(model, "Hips").localPosition().y, -1.0f);
  EXPECT_GE(animator.GetCurrentStateNormalizedTime(), 1.0f);
  EXPECT_EQ(log.hits, 1);
}

TEST_F(AnimationTest, UnknownNamesDoNothingAndKnownEventsGetTheirArguments) {
  GameObject* model = Rig();
  // The unknown name comes first, so the later two events prove that it does not stop the rest. It
  // must not be logged as an error either.
  auto clip = ClipBuilder("Shoot").Length(1).Loop().Position("Hips", 0, {})
                  .Event(0.1f, "NoSuchMethod")
                  .Event(0.2f, "ShootLockOnOff", {1, 0.25f, ""})
                  .Event(0.3f, "HitOnDoor").Build();
  auto& log = model->AddComponent<EventLog>();
  // Shoot is added first and is therefore the state that plays; Idle shows that a state may have
  // no clip.
  auto& animator = model->AddComponent<Animator>(
      ControllerBuilder("Archer").Int("Phase").State("Shoot", clip).State("Idle", nullptr).Build());
  rt.Frames(30);
  EXPECT_EQ(log.hits, 1);
  EXPECT_EQ(log.lockInt, 1);
  EXPECT_FLOAT_EQ(log.lockFloat, 0.25f);
  EXPECT_EQ(Log::ErrorCount(), 0);

  // Misspelt parameters, wrong types and unknown states change nothing and are reported once.
  animator.SetInteger("Phase", 1);
  // Repeated three times to show that each problem is reported once and not on every call, which
  // would flood the log of a running game.
  for (int i = 0; i < 3; ++i) {
    animator.SetInteger("Phaze", 2);
    animator.SetFloat("Phase", 5.0f);
    animator.Play("Reload");
  }
  // Phase keeps 1 because setting an integer parameter as a float is refused, not converted.
  // Reading a name that does not exist gives 0.
  EXPECT_EQ(animator.GetInteger("Phase"), 1);
  EXPECT_EQ(animator.GetInteger("Phaze"), 0);
  EXPECT_EQ(animator.GetCurrentStateName(), "Shoot");
  const std::string& recent = Log::Recent();
  for (const char* name : {"'Phaze'", "'Phase'", "'Reload'"}) {
    size_t first = recent.find(name);
    EXPECT_NE(first, std::string::npos) << name;
    // Looks for a second occurrence after the first; finding none means there was exactly one
    // report.
    EXPECT_EQ(recent.find(name, first + 1), std::string::npos) << name;
  }
}

TEST_F(AnimationTest, ADisabledOrDeactivatedAnimatorNeitherSamplesNorFires) {
  GameObject* model = Rig();
  // Both events share the time 0.2 and fire in the order they were added, so Hide switches the
  // object off before HitOnDoor has its turn.
  auto clip = ClipBuilder("Strike").Length(1).Loop().Position("Hips", 0, {0, 1, 0})
                  .Event(0.2f, "Hide").Event(0.2f, "HitOnDoor").Build();
  auto& log = model->AddComponent<EventLog>();
  auto& animator = model->AddComponent<Animator>(OneState(clip));
  animator.SetEnabled(false);
  rt.Frames(30);
  EXPECT_EQ(Bone(model, "Hips").localPosition(), Vector3::zero());
  EXPECT_EQ(animator.GetCurrentStateNormalizedTime(), 0.0f);

  // Enabled again it plays; an event that deactivates the object ends that frame's events.
  animator.SetEnabled(true);
  rt.Frames(30);
  // The pose was applied in spite of the deactivation, so the bone stays where the clip put it.
  EXPECT_EQ(Bone(model, "Hips").localPosition(), Vector3(0, 1, 0));
  EXPECT_FALSE(model->activeSelf());
  EXPECT_EQ(log.hits, 0);
  // A deactivated object's animator leaves the scene's list instead of being skipped there every
  // frame.
  EXPECT_EQ(model->scene()->System<AnimationSystem>().animatorCount(), 0u);
  rt.Frames(60);
  EXPECT_EQ(log.hits, 0);
}

TEST_F(AnimationTest, AnAnimatorLeavesWithItsComponentAndFollowsItsObjectAcrossScenes) {
  auto clip = ClipBuilder("Slide").Length(1).Loop().Position("Hips", 0, {0, 0, 0}).Position("Hips", 1, {1, 0, 0}).Build();
  GameObject *kept = nullptr, *ragdoll = nullptr;
  // The objects are made in a build step of the scene and handed out through the captured
  // pointers, which are valid once the load has returned.
  rt.RegisterScene("GamePlay", [&](SceneBuild& b) {
    b.Step([&] {
      kept = Rig("Kept");
      kept->AddComponent<Animator>(OneState(clip));
      ragdoll = Rig("Ragdoll");
      ragdoll->AddComponent<Animator>(OneState(clip));
    });
  });
  rt.RegisterScene("LoadingScene", [](SceneBuild&) {});
  rt.LoadSceneImmediately("GamePlay");
  rt.Frames(6);

  // Destroying the animator alone (a death turning into a ragdoll) takes it off the list.
  Destroy(ragdoll->GetComponent<Animator>());
  rt.Frame();
  EXPECT_EQ(rt.activeScene().System<AnimationSystem>().animatorCount(), 1u);

  // Kept across a load that follows at once, it plays on in the persistent scene.
  DontDestroyOnLoad(kept);
  rt.LoadSceneImmediately("LoadingScene");
  const float before = Bone(kept, "Hips").localPosition().x;
  rt.Frames(6);
  // About 0.1 s had played before the load. A clock restarted by the scene change would bring the
  // bone back to about 0.1 instead of taking it on to about 0.2.
  EXPECT_NEAR(Bone(kept, "Hips").localPosition().x, before + 0.1f, 0.01f);
}

TEST_F(AnimationTest, RootMotionMovesTheObjectOnlyWhenSwitchedOn) {
  // The empty path addresses the animated object itself, whose movement counts as root motion.
  auto clip = ClipBuilder("Walk").Length(1).Loop().Position("", 0, {0, 0, 0}).Position("", 1, {0, 0, 1}).Build();
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    GameObject* model = Rig();
    auto& animator = model->AddComponent<Animator>(OneState(clip));
    animator.applyRootMotion = on;
    rt.Frames(150);  // 2.5 loops: the wraps add up instead of jumping back
    // At 2.5 loops of one unit each, plain sampling would give 0.5, so each wrap has to add the
    // full length of the loop. Switched off, the curve must not move the object at all.
    EXPECT_NEAR(model->transform().localPosition().z, on ? 2.5f : 0.0f, 0.01f);
    Destroy(model);
  }
}

TEST_F(AnimationTest, AnUpperLayerBlendsOverTheBaseByItsWeight) {
  auto idle = ClipBuilder("Idle").Length(1).Loop().Position("Hips", 0, {0, 0, 0}).Build();
  auto aim = ClipBuilder("Aim").Length(1).Loop().Position("Hips/Spine", 0, {0, 1.5f, 0}).Build();
  // States added after Layer() belong to that layer, here with a starting weight of 0.5. The base
  // clip does not touch the spine, so the blend starts from its rest height: 0.5 + (1.5 - 0.5) *
  // 0.5 = 1.0.
  auto controller = ControllerBuilder("Archer").State("Idle", idle).Layer("Upper", 0.5f).State("Aim", aim).Build();
  GameObject* model = Rig();
  auto& animator = model->AddComponent<Animator>(controller);
  rt.Frame();
  EXPECT_NEAR(Bone(model, "Hips/Spine").localPosition().y, 1.0f, 1e-5f);  // halfway from rest 0.5

  // A weight of 2 is clamped to 1, which gives the upper pose in full. Layer 5 does not exist, and
  // setting it changes nothing.
  animator.SetLayerWeight(1, 2.0f);
  animator.SetLayerWeight(5, 1.0f);
  rt.Frame();
  EXPECT_EQ(animator.GetLayerWeight(1), 1.0f);
  EXPECT_NEAR(Bone(model, "Hips/Spine").localPosition().y, 1.5f, 1e-5f);
}

TEST_F(AnimationTest, TheIKHookRunsOncePerFrameAndTheLookAtTurnsTheHead) {
  GameObject* model = Rig();
  // The clip turns the head a quarter turn to the side, so it can face the target only if the
  // look-at is applied after the pose is sampled.
  auto clip = ClipBuilder("Idle").Length(1).Loop().Rotation("Hips/Spine/Head", 0, Vector3{0, -90, 0}).Build();
  auto& animator = model->AddComponent<Animator>(OneState(clip));
  animator.lookAtBone = "Hips/Spine/Head";
  auto& probe = model->AddComponent<LookAtProbe>();
  rt.Frames(3);
  EXPECT_EQ(probe.calls, 3);
  Transform& head = Bone(model, "Hips/Spine/Head");
  // The head rests at height 0.5 + 0.3 = 0.8, the same as the target, so the expected direction is
  // straight ahead.
  EXPECT_LT(Vector3::Angle(head.forward(), probe.target - head.position()), 0.1f);
}

TEST_F(AnimationTest, ACopyOfATemplateAnimatesItsOwnBones) {
  auto clip = ClipBuilder("Raise").Length(1).Loop().Position("Hips", 0, {0, 2, 0}).Build();
  GameObject* templ;
  {
    // The guard's scope closes before the copy is made, so the copy joins the running scene while
    // the template stays out of it and is not animated.
    ScopedBuildTarget build(rt.templates());
    templ = Rig("Template");
    templ->AddComponent<Animator>(OneState(clip));
  }
  GameObject* copy = Instantiate(*templ);
  rt.Frame();
  // The copy must look up bones in its own hierarchy; one that kept the template's bones would
  // move those instead.
  EXPECT_EQ(Bone(copy, "Hips").localPosition(), Vector3(0, 2, 0));
  EXPECT_EQ(Bone(templ, "Hips").localPosition(), Vector3::zero());
}

TEST_F(AnimationTest, BlendShapeWeightsClampToZeroToHundredAndMorphTheMesh) {
  auto mesh = std::make_shared<SkinnedMesh>();
  mesh->name = "Bow";
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}};
  // Each shape needs one offset per vertex. Bend has two for the two vertices, while Broken has
  // only one and so does not fit.
  mesh->blendShapes = {{"Bend", {{0, 1, 0}, {1, 2, 0}}}, {"Broken", {{0, 0, 0}}}};
  GameObject* bow = GameObject::Create("Bow");
  auto& renderer = bow->AddComponent<SkinnedMeshRenderer>(mesh);

  renderer.SetBlendShapeWeight(0, 50);
  // Vertices are rest plus offset times weight over 100, so weight 50 moves the second by half of
  // (1, 2, 0) less its rest: its y goes from 0 to 1.
  EXPECT_EQ(renderer.vertices()[0], Vector3(0, 0.5f, 0));
  EXPECT_EQ(renderer.vertices()[1], Vector3(1, 1, 0));

  // Not-a-number counts as 0, so it cannot spread into the vertices. The last case leaves the
  // weight at 40, which the vertex checks below depend on: 2 * 0.4 = 0.8.
  struct Case { float set, expect; } cases[] = {{150, 100}, {-5, 0}, {NAN, 0}, {40, 40}};
  for (const Case& c : cases) {
    renderer.SetBlendShapeWeight(0, c.set);
    EXPECT_EQ(renderer.GetBlendShapeWeight(0), c.expect) << c.set;
  }
  EXPECT_EQ(renderer.vertices()[1], Vector3(1, 0.8f, 0));

  // A shape that does not fit the mesh and an index past the end change nothing.
  renderer.SetBlendShapeWeight(1, 100);
  renderer.SetBlendShapeWeight(7, 100);
  EXPECT_EQ(renderer.GetBlendShapeWeight(7), 0.0f);
  EXPECT_EQ(renderer.vertices()[0], Vector3(0, 0.4f, 0));
}

TEST_F(AnimationTest, ASkinnedMeshIsOnItsScenesRenderListWhileLive) {
  GameObject* bow = GameObject::Create("Bow");
  auto& renderer = bow->AddComponent<SkinnedMeshRenderer>(std::make_shared<SkinnedMesh>());
  RenderWorld* world = RenderWorld::Of(*bow->scene());
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->skinnedMeshRenderers(), (std::vector<SkinnedMeshRenderer*>{&renderer}));
  bow->SetActive(false);
  EXPECT_TRUE(world->skinnedMeshRenderers().empty());
  // Activated again first, so that the empty list below can only come from disabling the
  // component.
  bow->SetActive(true);
  renderer.SetEnabled(false);
  EXPECT_TRUE(world->skinnedMeshRenderers().empty());
}

}  // namespace
