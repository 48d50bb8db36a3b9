/*
 * Tests what gets drawn: lines, trails, particles, meshes and fog, the camera that projects them,
 * and the RenderWorld that lists a scene's live renderers. Components enter and leave those lists
 * as their objects are activated, enabled, copied or destroyed, so several tests change an object
 * and then read the list. Time moves with rt.Frames at a sixtieth of a second per frame, which is
 * where the expected particle and point counts come from. The camera and particle tests share
 * fixtures that set up a Runtime and one object.
 */
#include <gtest/gtest.h>

#include "fixtures/LogWatch.h"
#include "platform/Effects.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Time.h"

#include <cmath>

namespace wb {
namespace {

TEST(LineRendererTest, PointsAreSetByIndexOrAllAtOnceAndOutOfRangeIsIgnored) {
  Runtime rt;
  auto& line = GameObject::Create("path")->AddComponent<LineRenderer>();
  // New points start at the origin, which is why index 0, never set, reads as zero below.
  line.SetPositionCount(3);
  line.SetPosition(1, {1, 2, 3});
  // With three points the last index is 2, so 3 is the first one out of range. Such a write
  // neither grows the line nor touches another point.
  line.SetPosition(3, {9, 9, 9});  // past the end
  line.SetPosition(-1, {9, 9, 9});
  EXPECT_EQ(line.positionCount(), 3);
  EXPECT_EQ(line.GetPosition(1), Vector3(1, 2, 3));
  EXPECT_EQ(line.GetPosition(0), Vector3::zero());
  // Reading out of range gives the origin too, so a caller cannot tell it from a real point there
  // without looking at positionCount().
  EXPECT_EQ(line.GetPosition(7), Vector3::zero());

  const Vector3 pts[] = {{0, 0, 0}, {0, 1, 2}, {0, 0, 4}, {0, -1, 6}};
  line.SetPositions(pts);
  EXPECT_EQ(line.positionCount(), 4);
  EXPECT_EQ(line.GetPosition(2), Vector3(0, 0, 4));
  // Shrinking keeps the points at the front; a negative count, further down, is taken as 0.
  line.SetPositionCount(2);
  EXPECT_EQ(line.positions(), (std::vector<Vector3>{{0, 0, 0}, {0, 1, 2}}));
  line.SetPositionCount(-5);
  EXPECT_EQ(line.positionCount(), 0);
}

TEST(LineRendererTest, LocalPointsFollowTheObject) {
  Runtime rt;
  GameObject* go = GameObject::Create("path");
  go->transform().SetPosition({10, 0, 0});
  auto& line = go->AddComponent<LineRenderer>();
  const Vector3 pts[] = {{0, 0, 0}, {0, 0, 5}};
  line.SetPositions(pts);
  // World space is the default: the object stands at x = 10, but its points are used as they are.
  EXPECT_EQ(line.WorldPosition(1), Vector3(0, 0, 5));
  line.useWorldSpace = false;
  EXPECT_EQ(line.WorldPosition(1), Vector3(10, 0, 5));
  // The world points are (10, 0, 0) and (10, 0, 5), so the middle lies at z = 2.5.
  EXPECT_EQ(line.bounds().center, Vector3(10, 0, 2.5f));
  line.startWidth = 0.2f;
  line.endWidth = 0.0f;
  // The width runs evenly from start to end: half way between 0.2 and 0 is 0.1.
  EXPECT_FLOAT_EQ(line.WidthAt(0.5f), 0.1f);
}

TEST(RenderWorldTest, ComponentsAreListedOnlyWhileActiveAndEnabled) {
  Runtime rt;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  auto& la = a->AddComponent<LineRenderer>();
  auto& lb = b->AddComponent<LineRenderer>();
  RenderWorld* world = RenderWorld::Of(rt.activeScene());
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->lineRenderers().size(), 2u);

  // Switching off takes effect at once: the lists are right without a frame in between.
  a->SetActive(false);
  EXPECT_EQ(world->lineRenderers(), (std::vector<LineRenderer*>{&lb}));
  lb.SetEnabled(false);
  EXPECT_TRUE(world->lineRenderers().empty());
  a->SetActive(true);
  lb.SetEnabled(true);
  // Just the size is compared, which leaves the order after leaving and rejoining open.
  EXPECT_EQ(world->lineRenderers().size(), 2u);
  Destroy(a);
  // Destroy is put off until the frame runs, unlike SetActive, so the list is read after it.
  rt.Frame();
  EXPECT_EQ(world->lineRenderers(), (std::vector<LineRenderer*>{&lb}));
  (void)la;
}

TEST(RenderWorldTest, TemplatesCostNothingAndCopiesJoinWhenInstantiated) {
  Runtime rt;
  GameObject* tpl;
  {
    // While this is in scope, new objects go to the template scene. It has to end before
    // Instantiate, so that the copy lands in the active scene.
    ScopedBuildTarget t(rt.templates());
    tpl = GameObject::Create("tpl");
    tpl->AddComponent<LineRenderer>().SetPositionCount(2);
  }
  // No world is made for templates, so callers have to expect null from Of.
  EXPECT_EQ(RenderWorld::Of(rt.templates()), nullptr);
  GameObject* copy = Instantiate(*tpl);
  RenderWorld* world = RenderWorld::Of(rt.activeScene());
  ASSERT_NE(world, nullptr);
  ASSERT_EQ(world->lineRenderers().size(), 1u);
  EXPECT_EQ(world->lineRenderers()[0], copy->GetComponent<LineRenderer>());
  EXPECT_EQ(world->lineRenderers()[0]->positionCount(), 2);
}

TEST(RenderWorldTest, AnObjectKeptAcrossLoadsKeepsBeingDrawn) {
  Runtime rt;
  rt.RegisterScene("next", [](SceneBuild&) {});
  GameObject* kept = GameObject::Create("kept");
  auto& line = kept->AddComponent<LineRenderer>();
  // Moves the object to the persistent scene, so its line has to be looked up in that scene's
  // world and no longer in the active one.
  DontDestroyOnLoad(kept);
  rt.LoadScene("next");
  rt.Frame();
  rt.Frame();
  RenderWorld* world = RenderWorld::Of(rt.persistentScene());
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->lineRenderers(), (std::vector<LineRenderer*>{&line}));
  kept->SetActive(false);  // leaving after its first scene is gone must be safe
  EXPECT_TRUE(world->lineRenderers().empty());
}

}  // namespace
}  // namespace wb

namespace wb {
namespace {

// ---- camera ---------------------------------------------------------------------------------

struct CameraTest : ::testing::Test {
  Runtime rt;
  // Not owned here: the component belongs to its GameObject, which lives in the Runtime above.
  Camera* cam = nullptr;
  void SetUp() override {
    // The screen size is shared by all tests, and one that resized it would shift the expected
    // pixels; the defaults are 720 × 1280.
    Screen::ResetToDefaults();
    GameObject* go = GameObject::Create("cam");
    go->tag = "MainCamera";
    cam = &go->AddComponent<Camera>();
  }
};

void ExpectNear(Vector3 a, Vector3 b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraTest, WorldPointsLandWhereAPortraitSixtyDegreeViewPutsThem) {
  // 720 × 1280, vertical field of view 60°: one metre off-axis at ten metres is 0.1 / tan 30°
  // of the half height, and that times the aspect 0.5625 of the half width.
  const float dx = 0.1f / (std::tan(30 * Mathf::Deg2Rad) * 0.5625f) * 360;
  // 0.1 / 0.577 * 640 is about 111 pixels. dx comes to the same number, because 360 / 0.5625 is
  // 640: pixels are square.
  const float dy = 0.1f / std::tan(30 * Mathf::Deg2Rad) * 640;
  // The third screen value is the depth along the view. Behind the camera it is negative, and
  // dividing by it flips both offsets: up and right comes out down and left.
  struct Case { const char* what; Vector3 world, screen; } cases[] = {
      {"ahead", {0, 0, 10}, {360, 640, 10}},
      {"right", {1, 0, 10}, {360 + dx, 640, 10}},
      {"left", {-1, 0, 10}, {360 - dx, 640, 10}},
      {"up", {0, 1, 10}, {360, 640 + dy, 10}},
      {"behind, up and right comes out mirrored", {1, 1, -10}, {360 - dx, 640 - dy, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 0.05f);
  }
  ExpectNear(cam->WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10}, 1e-5f);
  // The depth is 0 here, so a plain division would give infinity or NaN.
  EXPECT_TRUE(cam->WorldToScreenPoint({0, 0, 0}).IsFinite());  // in the camera's own plane
}

TEST_F(CameraTest, ATurnedCameraProjectsAlongItsOwnAxesAndScreenPointsMapBack) {
  cam->transform().SetPosition({3, 2, -4});
  cam->transform().SetEulerAngles({20, 130, 0});
  const Transform& t = cam->transform();
  // A point straight ahead has to land in the middle whichever way the camera is turned, with the
  // distance of 7 as its depth.
  ExpectNear(cam->WorldToScreenPoint(t.position() + t.forward() * 7), {360, 640, 7}, 0.01f);
  Vector3 right = cam->WorldToScreenPoint(t.position() + t.forward() * 7 + t.right());
  Vector3 up = cam->WorldToScreenPoint(t.position() + t.forward() * 7 + t.up());
  EXPECT_GT(right.x, 360);
  EXPECT_NEAR(right.y, 640, 0.01f);
  EXPECT_GT(up.y, 640);
  EXPECT_NEAR(up.x, 360, 0.01f);

  const Vector3 p = t.position() + t.forward() * 8 + t.right() * 2 - t.up();
  Vector3 s = cam->WorldToScreenPoint(p);
  ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f);
  Ray ray = cam->ScreenPointToRay(s);
  // The ray starts on the near plane, not at the camera. Towards the edge of the view the way
  // there is longer by 1 / cos of the angle: for this point, about 15.6° off the axis, by some 4
  // %.
  EXPECT_NEAR(Vector3::Distance(ray.origin, t.position()), cam->nearClipPlane / std::cos(Vector3::Angle(t.forward(), p - t.position()) * Mathf::Deg2Rad), 1e-3f);
  // For unit vectors the length of the cross product is the sine of the angle between them, so
  // near zero means parallel.
  EXPECT_LT(Vector3::Cross(ray.direction, (p - ray.origin).normalized()).magnitude(), 1e-4f);

  // The matrices the renderer uses agree with the projection above.
  Vector4 clip = cam->projectionMatrix() * Vector4(cam->worldToCameraMatrix().MultiplyPoint3x4(p), 1);
  // After the division by w, x runs from -1 to 1; adding 1 and halving maps it to 0..1, and 720
  // turns it into pixels.
  EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * 720, s.x, 0.01f);
  // The w of the clip position is the depth, the same value that WorldToScreenPoint returns as z.
  EXPECT_NEAR(clip.w, s.z, 1e-4f);
}

TEST_F(CameraTest, TheMainCameraIsTheTaggedLiveOne) {
  EXPECT_EQ(Camera::main(), cam);
  GameObject* other = GameObject::Create("other");
  Camera& second = other->AddComponent<Camera>();
  second.depth = -5;
  EXPECT_EQ(Camera::main(), cam);  // the tag wins over depth
  cam->gameObject().SetActive(false);
  // With the tagged camera inactive, an untagged live one takes over. With none left the result is
  // null, which callers have to handle.
  EXPECT_EQ(Camera::main(), &second);
  second.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, AspectFollowsTheScreenUntilSet) {
  EXPECT_FLOAT_EQ(cam->aspect(), 720.0f / 1280.0f);
  Screen::SetSize(1280, 720);
  EXPECT_FLOAT_EQ(cam->aspect(), 1280.0f / 720.0f);
  cam->SetAspect(2);
  // An aspect set by hand outlasts a change of screen size; ResetAspect below goes back to the
  // screen, now 100 × 100, hence 1.
  Screen::SetSize(100, 100);
  EXPECT_FLOAT_EQ(cam->aspect(), 2);
  cam->ResetAspect();
  EXPECT_FLOAT_EQ(cam->aspect(), 1);
  Screen::ResetToDefaults();
}

// ---- particles --------------------------------------------------------------------------------

struct ParticleTest : ::testing::Test {
  // Has to stay above go: members are initialised in this order, and creating the object needs a
  // living Runtime.
  Runtime rt;
  GameObject* go = GameObject::Create("fx");
  // A one-second one-shot of 25 particles living 0.4–0.8 s, as content registers its looks.
  ParticleTest() {
    ParticleLooks::Register("Test Burst", [](ParticleSystem& ps) {
      ps.main.loop = false;
      ps.main.duration = 1;
      ps.main.startLifetime = {0.4f, 0.8f};
      ps.emission.rateOverTime = 0;
      ps.emission.bursts = {{0, 25}};
      ps.sprite = ParticleSprite::Streak;
      ps.additive = true;
    });
  }
  ParticleSystem& Make(bool playOnAwake = true) {
    // Set up as a plain value and passed to AddComponent, so playOnAwake and the rates are in
    // place when the component wakes. Sixty a second is one particle per frame, and ten seconds of
    // life outlast these tests, so a count changes just by births, clearing or the cap.
    ParticleSystem ps;
    ps.playOnAwake = playOnAwake;
    ps.main.startLifetime = 10;
    ps.main.startSpeed = 1;
    ps.emission.rateOverTime = 60;
    return go->AddComponent<ParticleSystem>(ps);
  }
};

TEST_F(ParticleTest, PlayEmitsStopLetsParticlesLiveAndClearRemovesThem) {
  ParticleSystem& ps = Make(false);
  rt.Frames(10);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0);

  ps.Play();
  rt.Frames(60);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_TRUE(ps.isEmitting());
  // One particle of slack, as the first frame or a rounded fraction can shift the count by one.
  EXPECT_NEAR(ps.particleCount(), 60, 1);

  ps.Stop();
  int alive = ps.particleCount();
  rt.Frames(30);
  // A stopped system does not count as playing even while its particles fly on; IsAlive covers
  // that state.
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_EQ(ps.particleCount(), alive);  // stopped emitting; the live ones carry on
  EXPECT_TRUE(ps.IsAlive());

  ps.Clear();
  EXPECT_EQ(ps.particleCount(), 0);
  ps.Play();
  rt.Frames(6);
  EXPECT_GT(ps.particleCount(), 0);
  // The first argument includes child systems; the second removes the live particles at once,
  // where a plain Stop lets them live on.
  ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, EmissionOffStopsNewParticlesWhileStillPlaying) {
  ParticleSystem& ps = Make();
  rt.Frames(30);
  ps.emission.enabled = false;
  int count = ps.particleCount();
  rt.Frames(30);
  EXPECT_EQ(ps.particleCount(), count);
  EXPECT_TRUE(ps.isPlaying());
  ps.emission.enabled = true;
  rt.Frames(30);
  EXPECT_GT(ps.particleCount(), count);
}

TEST_F(ParticleTest, AOneShotBurstsOnceThenStopsWhenItsParticlesDie) {
  ParticleSystem& ps = go->AddComponent<ParticleSystem>("Test Burst");
  // One fixed lifetime in place of the look's 0.4 to 0.8 s, so that all die together at 0.5 s. The
  // checks fall at frame 21 (0.35 s, alive), 36 (0.6 s, gone) and 66 (1.1 s, past the one-second
  // cycle).
  ps.main.startLifetime = 0.5f;
  ps.emission.bursts = {{0, 30}};
  rt.Frame();
  EXPECT_EQ(ps.particleCount(), 30);
  rt.Frames(20);
  EXPECT_EQ(ps.particleCount(), 30);  // nothing after the burst
  EXPECT_TRUE(ps.isPlaying());
  rt.Frames(15);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isPlaying());  // until its one-second cycle is over
  rt.Frames(30);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleTest, ALookIsAppliedAfreshAndAnUnknownOneLeavesThePlainDefaults) {
  test::LogWatch log;
  ParticleSystem& ps = go->AddComponent<ParticleSystem>("Test Burst");
  EXPECT_EQ(ps.look, "Test Burst");
  EXPECT_FALSE(ps.main.loop);
  EXPECT_EQ(ps.sprite, ParticleSprite::Streak);
  EXPECT_TRUE(ps.additive);
  // The look never sets the radius, so this shows that ApplyLook resets the fields a look leaves
  // alone as well.
  ps.shape.radius = 7;
  ps.ApplyLook("");
  // A fresh system supplies the expected values, so a change of defaults needs no change here.
  const ParticleSystem plain;
  EXPECT_TRUE(ps.main.loop) << "nothing of the last look is kept";
  EXPECT_EQ(ps.emission.rateOverTime, plain.emission.rateOverTime);
  EXPECT_TRUE(ps.emission.bursts.empty());
  EXPECT_EQ(ps.shape.radius, plain.shape.radius);
  EXPECT_EQ(ps.sprite, ParticleSprite::Puff);
  EXPECT_FALSE(ps.additive);

  log.Expect("no particle look named 'Nowhere'");
  ps.ApplyLook("Nowhere");
  ps.ApplyLook("Nowhere");
  EXPECT_EQ(test::LogWatch::Count("Nowhere"), 1) << "warned once";
  // The name is kept although nothing is registered under it; the settings are the defaults.
  EXPECT_EQ(ps.look, "Nowhere");
  EXPECT_TRUE(ps.main.loop);
}

TEST_F(ParticleTest, ReactivatingRestartsAndDeactivatingClears) {
  ParticleSystem& ps = go->AddComponent<ParticleSystem>("Test Burst");
  // Two seconds, well past the one-second cycle, so the system has stopped by itself before it is
  // switched off and on.
  rt.Frames(120);
  EXPECT_FALSE(ps.isPlaying());
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_TRUE(ps.isPlaying());
  // The burst is due at time 0 of the new cycle, but it takes a frame to be emitted.
  rt.Frame();
  EXPECT_EQ(ps.particleCount(), 25);
  go->SetActive(false);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleTest, PauseFreezesAndPlayResumes) {
  ParticleSystem& ps = Make();
  rt.Frames(10);
  ps.Pause();
  EXPECT_TRUE(ps.isPaused());
  EXPECT_FALSE(ps.isPlaying());
  // A copy, since particles() shows the live storage, which later frames change.
  const std::vector<Particle> before(ps.particles().begin(), ps.particles().end());
  rt.Frames(10);
  ASSERT_EQ(ps.particleCount(), int(before.size()));
  EXPECT_EQ(ps.particles()[0].position, before[0].position);
  ps.Play();
  EXPECT_TRUE(ps.isPlaying());
  rt.Frame();
  EXPECT_GT(ps.particleCount(), int(before.size()));
}

TEST_F(ParticleTest, TheCapHoldsAndGravityPullsDown) {
  ParticleSystem& ps = Make(false);
  ps.main.maxParticles = 5;
  // Emit works without Play and ignores the rate, but not the cap: 95 of the 100 are dropped.
  ps.Emit(100);
  EXPECT_EQ(ps.particleCount(), 5);
  ps.Clear();
  ps.main.maxParticles = 10;
  ps.main.startSpeed = 0;
  ps.main.gravityModifier = 1;
  ps.main.simulationSpace = ParticleSimulationSpace::World;
  ps.Emit(1);
  // Stepped by hand, so exactly half a second passes. With a start speed of 0 the velocity is
  // gravity alone: -9.81 * 0.5 = -4.905.
  for (int i = 0; i < 30; ++i) ps.Step(1.0f / 60);
  EXPECT_NEAR(ps.particles()[0].velocity.y, -9.81f * 0.5f, 1e-3f);
}

TEST_F(ParticleTest, ChildrenFollowTheParentUnlessAskedNotTo) {
  ParticleSystem& parent = Make(false);
  GameObject* kid = GameObject::Create("spark", &go->transform());
  ParticleSystem& child = kid->AddComponent<ParticleSystem>();
  child.playOnAwake = false;
  parent.Play();
  EXPECT_TRUE(child.isPlaying());
  // False leaves the children running. The plain Stop below still reaches the child, although the
  // parent has already stopped.
  parent.Stop(false);
  EXPECT_TRUE(child.isPlaying());
  parent.Stop();
  EXPECT_FALSE(child.isPlaying());
}

// Scaled by its own scale, an effect grows whole or vanishes: a local particle is drawn at the
// object's scale of the moment, a world-space one keeps the scale its emitter had when it left (a
// trail scaled to zero in flight leaves nothing). The parent's scale spreads it but sizes nothing.
TEST_F(ParticleTest, UnderLocalScalingSizesFollowTheObjectsOwnScale) {
  GameObject* holder = GameObject::Create("bone");
  go->transform().SetParent(&holder->transform(), false);
  ParticleSystem& ps = Make(false);
  ps.main.startSize = 0.2f;
  // The scale is set before Emit, because a world-space particle takes its size from the scale at
  // birth; the step then brings a local one up to date.
  auto sizeAfterAFrame = [&](ParticleScalingMode mode, ParticleSimulationSpace space, Vector3 own) {
    ps.Clear();
    ps.main.scalingMode = mode;
    ps.main.simulationSpace = space;
    go->transform().SetLocalScale(own);
    ps.Emit(1);
    ps.Step(1.0f / 60);
    return ps.particles()[0].size;
  };
  using M = ParticleScalingMode;
  using S = ParticleSimulationSpace;
  // Expected sizes are 0.2 times the largest axis of the object's own scale, sign ignored: 0.2 * 4
  // = 0.8, and 0.2 * 0.5 = 0.1 for the mirrored one. Under Shape the scale does not count.
  const struct {
    M mode;
    S space;
    Vector3 own;
    float size;
  } cases[] = {
      {M::Shape, S::Local, Vector3::one() * 3, 0.2f},  // the default: sizes as authored
      {M::Shape, S::World, Vector3::zero(), 0.2f},
      {M::Local, S::Local, Vector3::one() * 3, 0.6f},  // the poison on a boss
      {M::Local, S::Local, {1, 4, 1}, 0.8f},           // the largest axis counts
      {M::Local, S::World, Vector3::zero(), 0},        // a trail hidden in flight
      {M::Local, S::World, {-0.5f, 0.5f, 0.5f}, 0.1f}, // a mirrored object
  };
  // Stays at one half for all cases: if the parent's scale counted, the 0.6 case would come out as
  // 0.3.
  holder->transform().SetLocalScale(Vector3::one() * 0.5f);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.mode) << " space " << int(c.space) << " own " << c.own.x << "," << c.own.y);
    EXPECT_NEAR(sizeAfterAFrame(c.mode, c.space, c.own), c.size, 1e-5f);
  }

  // After the emission: a world-space particle keeps its size, a local one follows the object.
  sizeAfterAFrame(M::Local, S::World, Vector3::zero());
  // The particle was born at scale zero; growing the object afterwards must not bring it back.
  go->transform().SetLocalScale(Vector3::one());
  ps.Step(1.0f / 60);
  EXPECT_EQ(ps.particles()[0].size, 0);
  sizeAfterAFrame(M::Local, S::Local, Vector3::one());
  go->transform().SetLocalScale(Vector3::one() * 2);
  ps.Step(1.0f / 60);
  EXPECT_NEAR(ps.particles()[0].size, 0.4f, 1e-5f);
}

TEST_F(ParticleTest, AFrozenGameFreezesItsEffects) {
  ParticleSystem& ps = Make();
  rt.Frames(5);
  int count = ps.particleCount();
  Time::SetTimeScale(0);
  rt.Frames(30);
  EXPECT_EQ(ps.particleCount(), count);
  // Unscaled time runs on while the time scale is 0, so emission starts again without touching the
  // scale.
  ps.main.useUnscaledTime = true;
  rt.Frames(30);
  EXPECT_GT(ps.particleCount(), count);
}

// ---- trails ---------------------------------------------------------------------------------

TEST(TrailRendererTest, RecordsWhileMovingAndEnabledAndForgetsOldPoints) {
  Runtime rt;
  GameObject* arrow = GameObject::Create("arrow");
  TrailRenderer& trail = arrow->AddComponent<TrailRenderer>();
  trail.time = 0.5f;
  // The arrow moves 1 per frame, ten times this distance, so each frame adds a point.
  trail.minVertexDistance = 0.1f;
  for (int i = 0; i < 10; ++i) {
    arrow->transform().Translate({0, 0, 1});
    rt.Frame();
  }
  EXPECT_EQ(trail.positionCount(), 10);
  EXPECT_EQ(trail.GetPosition(9), Vector3(0, 0, 10));
  rt.Frames(5);  // standing still adds nothing
  EXPECT_EQ(trail.positionCount(), 10);
  // The newest point is now 35 frames old, about 0.58 s, which is over the half second a point
  // lives.
  rt.Frames(30);
  EXPECT_EQ(trail.positionCount(), 0);  // at rest it fades away

  trail.SetEnabled(false);
  arrow->transform().SetPosition({50, 0, 0});  // a teleport while off draws nothing
  rt.Frame();
  EXPECT_EQ(trail.positionCount(), 0);
  trail.SetEnabled(true);
  rt.Frame();
  // The front is the oldest point. It lies at the new place, so no line is drawn from where the
  // trail was switched off.
  EXPECT_EQ(trail.points().front().position, Vector3(50, 0, 0));
  trail.Clear();
  EXPECT_EQ(trail.positionCount(), 0);
}

// ---- meshes, renderers and settings -------------------------------------------------------------

TEST(MeshTest, EveryPrimitiveIsWholeFacesOutwardsAndFitsItsBox) {
  for (PrimitiveType type : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                             PrimitiveType::Cone, PrimitiveType::Plane, PrimitiveType::Quad}) {
    SCOPED_TRACE(int(type));
    // With twelve segments a ring has a vertex every 30°; one that starts on an axis touches all
    // four sides of its box, so the measured bounds can match the stated ones.
    MeshData m = MeshData::Primitive(type, 12);
    ASSERT_TRUE(m.IsValid());
    ASSERT_FALSE(m.triangles.empty());
    Bounds box = Mesh::PrimitiveBounds(type);
    Bounds got = m.bounds();
    ExpectNear(got.center, box.center, 1e-4f);
    ExpectNear(got.extents, box.extents, 1e-4f);
    int inward = 0;
    for (size_t i = 0; i < m.triangles.size(); i += 3) {
      uint32_t a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
      // The order of the corners decides which way this vector points; against the sum of the
      // corner normals, a negative dot product means that the triangle faces inwards.
      Vector3 face = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
      // The small margin lets triangles without area pass, as their cross product is zero.
      if (Vector3::Dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < -1e-6f) ++inward;
    }
    EXPECT_EQ(inward, 0);
  }
  MeshData bad;
  bad.vertices = {{0, 0, 0}};
  // One vertex allows only index 0, so the 1 points past the end.
  bad.triangles = {0, 0, 1};
  EXPECT_FALSE(bad.IsValid());
}

TEST(MeshRendererTest, WorldBoundsFollowTheTransformAndDisablingHidesIt) {
  Runtime rt;
  GameObject* go = GameObject::Create("plank");
  go->transform().SetPosition({1, 2, 3});
  go->transform().SetLocalScale({4, 1, 1});
  go->transform().SetEulerAngles({0, 90, 0});
  MeshRenderer& r = go->AddComponent<MeshRenderer>(PrimitiveType::Box, Color::red());
  ExpectNear(r.bounds().center, {1, 2, 3}, 1e-5f);
  ExpectNear(r.bounds().extents, {0.5f, 0.5f, 2}, 1e-5f);  // the long side turned onto Z
  RenderWorld& world = *RenderWorld::Of(rt.activeScene());
  EXPECT_EQ(world.meshRenderers().size(), 1u);
  r.SetEnabled(false);
  EXPECT_TRUE(world.meshRenderers().empty());
}

TEST(RenderSettingsTest, FogThinsWithDistanceAndEverySceneStartsClear) {
  Runtime rt;
  rt.RegisterScene("next", [](SceneBuild&) {});
  RenderSettings& rs = RenderSettings::Current();
  EXPECT_FLOAT_EQ(rs.FogFactor(1000), 1);  // off
  rs.fog = true;
  rs.fogMode = FogMode::Linear;
  rs.fogStartDistance = 10;
  rs.fogEndDistance = 30;
  EXPECT_FLOAT_EQ(rs.FogFactor(5), 1);
  // The factor is the share of an object's own colour that is left: (30 - 20) / (30 - 10) = 0.5.
  // Nearer than the start it stays 1, beyond the end 0.
  EXPECT_FLOAT_EQ(rs.FogFactor(20), 0.5f);
  EXPECT_FLOAT_EQ(rs.FogFactor(40), 0);
  rs.fogMode = FogMode::Exponential;
  rs.fogDensity = 0.1f;
  // Density times distance is 0.1 * 10 = 1, which leaves exp(-1), about 0.37.
  EXPECT_NEAR(rs.FogFactor(10), std::exp(-1.0f), 1e-6f);
  rt.LoadScene("next");
  rt.Frame();
  // Asked for again instead of using rs, which refers to the settings of the scene that was just
  // left.
  EXPECT_FALSE(RenderSettings::Current().fog);
}

}  // namespace
}  // namespace wb
