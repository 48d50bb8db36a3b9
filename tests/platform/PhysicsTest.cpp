/*
 * Runs small physics scenes for a counted number of steps and compares the outcome with
 * closed-form physics, geometry or recorded events. The fixture owns a Runtime and its static
 * builders put objects into the current one; Steps then advances time, and Recorder components
 * write the events they receive to the shared g_log, which SetUp clears. Gravity and the layer
 * matrix are static too, so SetUp restores both before each fixture test. The ragdoll builder also
 * serves the determinism test, which runs outside the fixture with Runtimes of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "fixtures/LogWatch.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Time.h"

using namespace wb;

namespace {

// Shared by all Recorders, so the order of its entries is the order in which events arrived across
// different objects. Several tests rely on that order, not only on the contents.
std::vector<std::string> g_log;

// Writes every physics event it receives as "<kind> <self> <other> @<step>".
class Recorder : public Component {
  WB_COMPONENT(Recorder)
 public:
  void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override {
    Note("CollisionEnter", *c.collider);
    // Stored by value, so a test can look at contacts and relative velocity after the steps have
    // finished and the reference passed to the handler is gone.
    collisions.push_back(c);
  }
  void OnCollisionExit(const Collision& c) override { Note("CollisionExit", *c.collider); }
  void Note(const char* kind, Collider& other) {
    g_log.push_back(std::string(kind) + " " + gameObject().name + " " + other.gameObject().name + " @" +
                    std::to_string(Runtime::Current().time().fixedStepCount));
  }
  std::vector<Collision> collisions;
};

// Records its own position after every physics step.
class Track : public Component {
  WB_COMPONENT(Track)
 public:
  void FixedUpdate() override { path.push_back(transform().position()); }
  std::vector<Vector3> path;
};

// The Runtime is a member, so each test starts with a fresh one. The builders are static and never
// touch rt, which is what lets RunPile call Ground while a Runtime of its own is the current one.
struct PhysicsTest : ::testing::Test {
  Runtime rt;
  void SetUp() override {
    Log::SetQuiet(true);
    Physics::gravity = {0, -9.81f, 0};
    Physics::ResetLayerCollisions();
    g_log.clear();
  }
  // The layer matrix outlives the Runtime, so pairs ignored by one test would otherwise reach
  // tests that don't use this fixture. Gravity is not restored here: code outside the fixture has
  // to set it for itself, as RunPile does.
  void TearDown() override { Physics::ResetLayerCollisions(); }

  static GameObject* Ground(float y = 0) {
    GameObject* g = GameObject::Create("ground");
    g->transform().SetPosition({0, y, 0});
    g->AddComponent<GroundCollider>();
    return g;
  }
  static GameObject* Ball(const char* name, Vector3 at, float radius = 0.1f) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(at);
    g->AddComponent<Rigidbody>();
    g->AddComponent<SphereCollider>().SetRadius(radius);
    return g;
  }
  // Has no Rigidbody, so it stays where it is placed unless a test moves it. Size is the full
  // extent: a box of depth 0.2 centred at z = 3 has its front face at 2.9.
  static GameObject* Box(const char* name, Vector3 at, Vector3 size, bool trigger = false) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(at);
    auto& box = g->AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return g;
  }
  PhysicsWorld& World() { return *PhysicsWorld::Of(rt.activeScene()); }
  void Steps(int n) {
    // Tests count on each 0.02 s frame carrying exactly one physics step, both for the step
    // numbers in g_log and for times such as 25 steps = 0.5 s.
    for (int i = 0; i < n; ++i) rt.Frame(0.02f);
  }
};

// Where a recorded path first comes down through height y, by linear interpolation.
float LandingX(const std::vector<Vector3>& path, Vector3 start, float y) {
  Vector3 prev = start;
  for (Vector3 p : path) {
    // With y = 0, going from (1, 0.2) to (2, -0.3) gives 1 + 1 * 0.2 / 0.5 = 1.4. Only a downward
    // crossing counts, so a launch that starts exactly at y and rises is not taken for a landing.
    // The two conditions also make prev.y greater than p.y, so the divisor is positive.
    if (p.y < y && prev.y >= y) return prev.x + (p.x - prev.x) * (prev.y - y) / (prev.y - p.y);
    prev = p;
  }
  // A path that never comes down yields NaN, which fails EXPECT_NEAR whatever the tolerance, so a
  // missing landing can't pass unnoticed.
  return NAN;
}

TEST_F(PhysicsTest, LaunchedBodiesFollowTheParabola) {
  struct Case { float speed, angle; };
  for (Case c : {Case{6, 45}, Case{20, 30}, Case{20, 70}, Case{35, 15}}) {
    GameObject* ball = Ball("ball", {0, 0, 0}, 0.05f);
    auto& track = ball->AddComponent<Track>();
    float a = c.angle * Mathf::Deg2Rad;
    ball->GetComponent<Rigidbody>()->SetVelocity({c.speed * std::cos(a), c.speed * std::sin(a), 0});
    // Flight time divided by the step length, plus five steps to be sure of crossing y = 0. At 20
    // m/s and 30 degrees that is 2.04 s, or 101 whole steps, so 106 are run; the expected range is
    // 400 * sin(60) / 9.81 = 35.3 m. There is no ground, so the ball simply falls past the launch
    // height.
    Steps(int(2 * c.speed * std::sin(a) / 9.81f / 0.02f) + 5);
    float range = c.speed * c.speed * std::sin(2 * a) / 9.81f;
    EXPECT_NEAR(LandingX(track.path, {0, 0, 0}, 0), range, range * 0.01f) << c.speed << " m/s at " << c.angle;
    Destroy(ball);
    rt.Frame();
  }
}

TEST_F(PhysicsTest, NonFiniteValuesAreRefusedAtTheSettersAndTheBodyKeepsFalling) {
  // Static storage lets the lambdas below use these names without capturing them. A lambda with a
  // capture would not convert to the plain function pointer in Row.
  static constexpr float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Row {
    const char* setter;  // named in the logged error
    void (*set)(GameObject&, Rigidbody&, SphereCollider&);
  };
  const Row rows[] = {
      {"Rigidbody::SetMass", [](GameObject&, Rigidbody& b, SphereCollider&) { b.SetMass(inf); }},
      {"Rigidbody::SetMass", [](GameObject&, Rigidbody& b, SphereCollider&) { b.SetMass(nan); }},
      {"Rigidbody::SetDrag", [](GameObject&, Rigidbody& b, SphereCollider&) { b.SetDrag(inf); }},
      {"Rigidbody::SetAngularDrag", [](GameObject&, Rigidbody& b, SphereCollider&) { b.SetAngularDrag(nan); }},
      {"Rigidbody::SetCenterOfMass", [](GameObject&, Rigidbody& b, SphereCollider&) { b.SetCenterOfMass({nan, 0, 0}); }},
      {"Rigidbody::SetVelocity", [](GameObject&, Rigidbody& b, SphereCollider&) { b.SetVelocity({0, -inf, 0}); }},
      {"Rigidbody::SetAngularVelocity", [](GameObject&, Rigidbody& b, SphereCollider&) { b.SetAngularVelocity({nan, 0, 0}); }},
      {"Rigidbody::MovePosition", [](GameObject&, Rigidbody& b, SphereCollider&) { b.MovePosition({0, nan, 0}); }},
      {"Rigidbody::MoveRotation", [](GameObject&, Rigidbody& b, SphereCollider&) { b.MoveRotation({nan, 0, 0, 1}); }},
      {"Rigidbody::AddForce", [](GameObject&, Rigidbody& b, SphereCollider&) { b.AddForce({inf, 0, 0}, ForceMode::Impulse); }},
      {"Rigidbody::AddForceAtPosition", [](GameObject&, Rigidbody& b, SphereCollider&) { b.AddForceAtPosition({1, 0, 0}, {nan, 0, 0}); }},
      {"Rigidbody::AddTorque", [](GameObject&, Rigidbody& b, SphereCollider&) { b.AddTorque({0, nan, 0}); }},
      {"Rigidbody::AddExplosionForce", [](GameObject&, Rigidbody& b, SphereCollider&) { b.AddExplosionForce(10, {0, 0, 0}, inf); }},
      {"Transform::SetPosition", [](GameObject& g, Rigidbody&, SphereCollider&) { g.transform().SetPosition({nan, 5, 0}); }},
      {"Transform::SetLocalPosition", [](GameObject& g, Rigidbody&, SphereCollider&) { g.transform().SetLocalPosition({0, inf, 0}); }},
      {"Transform::SetRotation", [](GameObject& g, Rigidbody&, SphereCollider&) { g.transform().SetRotation({0, 0, nan, 1}); }},
      {"Transform::SetLocalScale", [](GameObject& g, Rigidbody&, SphereCollider&) { g.transform().SetLocalScale({1, nan, 1}); }},
      {"SphereCollider::SetRadius", [](GameObject&, Rigidbody&, SphereCollider& c) { c.SetRadius(inf); }},
      {"SphereCollider::SetCenter", [](GameObject&, Rigidbody&, SphereCollider& c) { c.SetCenter({0, nan, 0}); }},
  };
  test::LogWatch log;
  // Each row gets a new ball, so a value that slips through one setter can't affect the next row.
  // The two steps beforehand get the ball moving, which makes its position differ from the one it
  // was created with.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.setter);
    GameObject* g = Ball("ball", {0, 5, 0}, 0.2f);
    Rigidbody& body = *g->GetComponent<Rigidbody>();
    SphereCollider& ball = *g->GetComponent<SphereCollider>();
    Steps(2);
    const Vector3 position = g->transform().position(), scale = g->transform().localScale();
    const Quaternion rotation = g->transform().rotation();
    // The expected message is registered before the setter runs and checked straight after it, so
    // the error has to come from this call and has to name this setter.
    log.Expect(row.setter);
    row.set(*g, body, ball);
    log.Check();
    EXPECT_EQ(body.mass(), 1);
    EXPECT_EQ(body.drag(), 0);
    EXPECT_FLOAT_EQ(body.angularDrag(), 0.05f);
    EXPECT_EQ(body.centerOfMass(), Vector3::zero());
    EXPECT_EQ(ball.radius(), 0.2f);
    EXPECT_EQ(ball.center(), Vector3::zero());
    // Exact equality is meant here. A refused vector must be dropped whole: {nan, 5, 0} may not
    // leave its finite y of 5 behind.
    EXPECT_EQ(g->transform().position(), position);
    EXPECT_EQ(g->transform().rotation(), rotation);
    EXPECT_EQ(g->transform().localScale(), scale);
    // It falls on as before, and again from where it is put back.
    Steps(10);
    EXPECT_TRUE(g->transform().position().IsFinite());
    EXPECT_LT(g->transform().position().y, position.y);
    g->transform().SetPosition({0, 5, 0});
    // Ten steps from rest drop the ball about 0.2 m. If it keeps the 2.35 m/s gained over the
    // twelve earlier steps, it drops about 0.7 m. Both fit between 3 and 5, so the test does not
    // depend on whether moving a body keeps its velocity.
    Steps(10);
    EXPECT_LT(g->transform().position().y, 5);
    EXPECT_GT(g->transform().position().y, 3);
    Destroy(g);
    rt.Frame();
  }
}

// A body's gravity scale multiplies the world's gravity for it alone.
TEST_F(PhysicsTest, AGravityScaleMakesOneBodyFallFaster) {
  auto& plain = *Ball("plain", {0, 10, 0})->GetComponent<Rigidbody>();
  auto& heavy = *Ball("heavy", {2, 10, 0})->GetComponent<Rigidbody>();
  heavy.SetGravityScale(3);
  // 25 steps are 0.5 s, so the expected speeds are 4.905 and 14.715 m/s. The balls start 2 m apart
  // and never touch, and the tolerance grows with the scale.
  Steps(25);
  EXPECT_NEAR(plain.velocity().y, -9.81f * 0.5f, 0.05f);
  EXPECT_NEAR(heavy.velocity().y, -3 * 9.81f * 0.5f, 0.15f);
}

TEST_F(PhysicsTest, DragSlowsAndTheFallStopsOnTheGround) {
  Ground();
  GameObject* ball = Ball("ball", {0, 2, 0}, 0.25f);
  auto& rb = *ball->GetComponent<Rigidbody>();
  rb.SetVelocity({4, 0, 0});
  rb.SetDrag(1);
  Steps(1);
  // Drag divides the velocity by 1 + drag * dt, here 4 / 1.02 = 3.9216. The tolerance is tight
  // enough to tell this from multiplying by 1 - drag * dt, which would give 3.92.
  EXPECT_NEAR(rb.velocity().x, 4 / (1 + 0.02f), 1e-3f);
  Steps(150);
  EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.02f);
  EXPECT_TRUE(rb.velocity().IsFinite());
}

TEST_F(PhysicsTest, ContinuousBodiesDoNotTunnelThroughThinSurfaces) {
  Physics::gravity = Vector3::zero();
  Box("board", {0, 0, 5}, {2, 2, 0.05f});
  // In discrete mode the ball stops at z = 4.8 and then at 6.0. The board fills 4.975 to 5.025 and
  // the ball reaches only 0.05 m from its centre, so no step ever sees them overlap. Gravity is
  // off to keep the flight straight, and the ball carries on to about z = 12.
  for (CollisionDetectionMode mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
    GameObject* bolt = Ball("bolt", {0, 0, 0}, 0.05f);
    auto& rb = *bolt->GetComponent<Rigidbody>();
    rb.SetCollisionDetectionMode(mode);
    rb.SetVelocity({0, 0, 60});  // 1.2 m per step
    Steps(10);
    if (mode == CollisionDetectionMode::Discrete) {
      EXPECT_GT(bolt->transform().position().z, 6.0f);
    } else {
      EXPECT_LT(bolt->transform().position().z, 5.0f);
      EXPECT_LT(rb.velocity().z, 1.0f);  // it met the board, rather than being held short of it
    }
    Destroy(bolt);
    rt.Frame();
  }
  // An arrow driven into the ground at a slant ends up lying on it, not hovering or below it.
  Physics::gravity = {0, -9.81f, 0};
  Ground();
  GameObject* arrow = GameObject::Create("arrow");
  arrow->transform().SetPosition({0, 1, 0});
  arrow->transform().SetRotation(Quaternion::LookRotation({0, -1, 2}));
  auto& rb = arrow->AddComponent<Rigidbody>();
  rb.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
  auto& shaft = arrow->AddComponent<CapsuleCollider>();
  shaft.SetDirection(2);
  shaft.SetRadius(0.02f);
  shaft.SetHeight(0.8f);
  arrow->AddComponent<Recorder>();
  rb.SetVelocity(Vector3(0, -1, 2).normalized() * 30);
  float lowest = 1;
  // Height is sampled after each step, since a shaft that dipped below the ground and was pushed
  // out again would look fine at the end.
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    lowest = std::min(lowest, arrow->transform().position().y);
  }
  EXPECT_GT(lowest, 0.0f);  // never buried, even while it skids
  // The rest height equals the shaft's radius, so the 0.8 m capsule must be lying flat; standing
  // on its end, its centre would be 0.4 m up.
  EXPECT_NEAR(arrow->transform().position().y, 0.02f, 0.005f);
  EXPECT_LT(rb.velocity().magnitude(), 0.5f);
  ASSERT_FALSE(g_log.empty());
  // The text from " @" onwards is cut off, because the exact step of the first contact is not part
  // of what this test promises. The ASSERT above keeps the index valid if nothing was logged.
  EXPECT_EQ(g_log[0].substr(0, g_log[0].find(" @")), "CollisionEnter arrow ground");
}

TEST_F(PhysicsTest, TriggerPairsReportOnceEachWayAfterTheStep) {
  GameObject* zone = Box("zone", {0, 0, 0}, {1, 1, 1}, true);
  zone->AddComponent<Recorder>();
  GameObject* mover = GameObject::Create("mover");
  mover->transform().SetPosition({-2, 0, 0});
  mover->AddComponent<Rigidbody>().SetIsKinematic(true);
  mover->AddComponent<SphereCollider>().SetRadius(0.2f);
  mover->AddComponent<Recorder>();
  for (int i = 0; i < 40; ++i) {  // through the zone at 0.1 m per step
    // The two shapes touch at a distance of 0.5 + 0.2 = 0.7. Starting from -2.05 puts the samples
    // at 0.75 and 0.65 on either side of that, never on it, so rounding can't shift the reported
    // step.
    mover->transform().SetPosition({-2.05f + 0.1f * float(i), 0, 0});
    Steps(1);
  }
  // Overlapping from x = -0.65 (placed for step 15) until x = 0.75 (step 29), reported by those steps.
  EXPECT_EQ(g_log, (std::vector<std::string>{"TriggerEnter zone mover @15", "TriggerEnter mover zone @15",
                                             "TriggerExit zone mover @29", "TriggerExit mover zone @29"}));
}

// A handler that switches the other side off: the world must not be mid-step when it runs.
class Disabler : public Component {
  WB_COMPONENT(Disabler)
 public:
  void OnTriggerEnter(Collider& other) override {
    other.SetEnabled(false);
    // The ray starts inside the zone, but queries skip triggers by default, so the zone does not
    // answer. What it finds is the ground 1 m below, which shows that queries work from inside a
    // handler.
    sawGround = Physics::Raycast(transform().position(), Vector3::down(), 10);
  }
  bool sawGround = false;
};

TEST_F(PhysicsTest, HandlersMayChangeTheWorldAndALeftColliderSendsNoExit) {
  Ground(-1);
  GameObject* zone = Box("zone", {0, 0, 0}, {1, 1, 1}, true);
  auto& disabler = zone->AddComponent<Disabler>();
  zone->AddComponent<Recorder>();
  GameObject* ball = Ball("ball", {0, 1, 0});
  // 1.2 s of falling takes the ball about 7 m down. With its collider switched off it passes the
  // ground at y = -1 as well, which the last check relies on.
  Steps(60);
  EXPECT_TRUE(disabler.sawGround);
  ASSERT_EQ(g_log.size(), 1u);  // no exit once the ball's collider has left, though it fell out
  EXPECT_EQ(g_log[0].substr(0, g_log[0].find(" @")), "TriggerEnter zone ball");
  EXPECT_FALSE(ball->GetComponent<SphereCollider>()->enabled());
  EXPECT_LT(ball->transform().position().y, -2.0f);
}

TEST_F(PhysicsTest, CollisionsReachBothSidesWithContactsAndTheChildCollider) {
  Ground();
  GameObject* body = GameObject::Create("body");
  body->transform().SetPosition({0, 1, 0});
  body->AddComponent<Rigidbody>();
  body->AddComponent<Recorder>();
  GameObject* left = GameObject::Create("left", &body->transform());
  left->transform().SetLocalPosition({-0.5f, 0, 0});
  left->AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
  GameObject* right = GameObject::Create("right", &body->transform());
  right->transform().SetLocalPosition({0.5f, -0.3f, 0});  // lower: touches the ground first
  right->AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
  right->AddComponent<Recorder>();
  // The body carries no collider itself; its shape is made of the children's boxes, which find the
  // Rigidbody on their parent.
  EXPECT_EQ(right->GetComponent<BoxCollider>()->attachedRigidbody(), body->GetComponent<Rigidbody>());
  // The right box starts with its underside at 1 - 0.3 - 0.1 = 0.6 m, against 0.9 m for the left.
  // It lands after about 0.35 s, or 18 steps, at roughly 3.4 m/s. More contacts may follow as the
  // body tips over, so the log size is only bounded from below.
  Steps(40);
  ASSERT_GE(g_log.size(), 2u);
  // The body's object and the child that touched both hear of it; the other child does not.
  EXPECT_EQ(g_log[0].substr(0, g_log[0].find(" @")), "CollisionEnter right ground");
  EXPECT_EQ(g_log[1].substr(0, g_log[1].find(" @")), "CollisionEnter body ground");
  const Collision& c = body->GetComponent<Recorder>()->collisions.at(0);
  ASSERT_GT(c.contactCount(), 0);
  EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f);  // from the ground towards the body
  EXPECT_GT(c.relativeVelocity.y, 1.0f);                // the ground comes up at the falling body
  // The event went to the parent body, yet the contact still names the child's collider that
  // touched.
  EXPECT_EQ(c.GetContact(0).thisCollider, right->GetComponent<BoxCollider>());
  // The other side here is the ground, which has no Rigidbody, so this pointer can be null and
  // handlers must check it before use.
  EXPECT_EQ(c.rigidbody, nullptr);
}

TEST_F(PhysicsTest, RayCastsKeepToTheMaskAndSkipTriggers) {
  LayerMask::SetLayerName(8, "Near");
  LayerMask::SetLayerName(9, "Far");
  Box("trigger", {0, 0, 1}, {1, 1, 0.2f}, true)->layer = 8;
  Box("near", {0, 0, 3}, {1, 1, 0.2f})->layer = 8;
  Box("far", {0, 0, 6}, {1, 1, 0.2f})->layer = 9;
  RaycastHit hit;
  // No step has run yet: colliders have to be visible to queries as soon as they are created. The
  // trigger at z = 1 lies in front but is skipped, so the hit is the near box's front face at 3 -
  // 0.1 = 2.9.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100));
  EXPECT_EQ(hit.collider->gameObject().name, "near");
  EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100, LayerMask::GetMask({"Far"})));
  EXPECT_EQ(hit.collider->gameObject().name, "far");
  // A reach of 2.5 passes through the trigger at z = 1 and ends before the near box at 2.9, so
  // nothing is hit.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 2.5f));
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100, Physics::AllLayers, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider->gameObject().name, "trigger");
  // The results are expected nearest first, without the trigger, so callers may read them in order
  // along the ray.
  std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, Vector3::forward(), 100);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->gameObject().name, "near");
  EXPECT_EQ(all[1].collider->gameObject().name, "far");
  // The box edge is at x = 0.5, 0.4 m from the path of the sphere's centre. A plain ray at x = 0.9
  // would miss, while a radius of 0.5 catches the edge.
  ASSERT_TRUE(Physics::SphereCast({0.9f, 0, 0}, 0.5f, Vector3::forward(), hit, 100));  // grazes the edge
  EXPECT_EQ(hit.collider->gameObject().name, "near");
  // The sphere spans z from -1 to 7 and holds all three boxes. The default leaves out the trigger
  // and finds 2; the mask then keeps only the near box, and asking for triggers brings the second
  // member of that layer back.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 3}, 4).size(), 2u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 3}, 4, LayerMask::GetMask({"Near"})).size(), 1u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 3}, 4, LayerMask::GetMask({"Near"}), QueryTriggerInteraction::Collide).size(), 2u);
  // A direction of zero length reports no hit.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero(), 100));
}

TEST_F(PhysicsTest, ExplosionPushFallsOffWithDistanceAndLifts) {
  Physics::gravity = Vector3::zero();
  GameObject* nearBall = Ball("near", {1, 0, 0});
  GameObject* farBall = Ball("far", {3, 0, 0});
  GameObject* outside = Ball("outside", {6, 0, 0});
  for (GameObject* g : {nearBall, farBall, outside})
    g->GetComponent<Rigidbody>()->AddExplosionForce(10, Vector3::zero(), 5, 0, ForceMode::Impulse);
  // The push is scaled by 1 - distance / radius, with distance measured to the ball's centre: 1 m
  // away gives 8, 3 m gives 4, and 6 m lies outside the radius of 5. With a mass of 1 the impulse
  // equals the change in velocity, which can be read at once, without a step.
  EXPECT_NEAR(nearBall->GetComponent<Rigidbody>()->velocity().x, 10 * (1 - 1 / 5.0f), 1e-4f);
  EXPECT_NEAR(farBall->GetComponent<Rigidbody>()->velocity().x, 10 * (1 - 3 / 5.0f), 1e-4f);
  EXPECT_EQ(outside->GetComponent<Rigidbody>()->velocity(), Vector3::zero());
  GameObject* lifted = Ball("lifted", {0, 0, 2});
  auto& rb = *lifted->GetComponent<Rigidbody>();
  // The lift of 2 moves the origin of the push 2 m down, so the direction to the ball becomes (0,
  // 2, 2). Normalised, that splits the strength equally, about 7.07 up and 7.07 outwards.
  rb.AddExplosionForce(10, Vector3::zero(), 0, 2, ForceMode::Impulse);  // radius 0: no fall-off
  EXPECT_NEAR(rb.velocity().y, 10 * std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(rb.velocity().z, 10 * std::sqrt(0.5f), 1e-4f);
  // Force mode spreads the same push over one step; kinematic bodies ignore it.
  GameObject* soft = Ball("soft", {1, 0, 0});
  soft->GetComponent<Rigidbody>()->AddExplosionForce(10, Vector3::zero(), 5);
  EXPECT_EQ(soft->GetComponent<Rigidbody>()->velocity(), Vector3::zero());
  // In the default mode the force is only stored until the next step, then acts for 0.02 s: 8 *
  // 0.02 = 0.16 m/s for a mass of 1.
  Steps(1);
  EXPECT_NEAR(soft->GetComponent<Rigidbody>()->velocity().x, 8 * 0.02f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
  Ground();
  GameObject* pusher = GameObject::Create("pusher");
  pusher->transform().SetPosition({-2, 0.5f, 0});
  auto& rb = pusher->AddComponent<Rigidbody>();
  rb.SetIsKinematic(true);
  pusher->AddComponent<BoxCollider>();
  GameObject* ball = Ball("ball", {0, 0.3f, 0}, 0.3f);
  Steps(20);
  for (int i = 0; i < 50; ++i) {
    pusher->transform().SetPosition({-2 + 0.05f * float(i), 0.5f, 0});
    Steps(1);
    EXPECT_EQ(rb.position(), pusher->transform().position());
  }
  EXPECT_NEAR(rb.velocity().x, 2.5f, 1e-3f);  // 0.05 m per 0.02 s step
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-4, 0.5f, 0}, Vector3::right(), hit));
  // The ray comes from behind the box, so it meets the rear face. The box keeps its default size,
  // and the 0.5 here is half of it. The pusher ends at x = 0.45, which puts its front face at
  // 0.95.
  EXPECT_NEAR(hit.point.x, pusher->transform().position().x - 0.5f, 1e-3f);
  EXPECT_GT(ball->transform().position().x, 0.9f);  // shoved ahead of the box
  // MovePosition puts the body there during the next step, and the transform after it.
  rb.MovePosition({5, 0.5f, 0});
  EXPECT_NE(pusher->transform().position().x, 5.0f);
  Steps(1);
  EXPECT_EQ(pusher->transform().position(), Vector3(5, 0.5f, 0));
}

TEST_F(PhysicsTest, InactivePooledBodiesAreNotInTheWorld) {
  Ground();
  GameObject* arrowTemplate;
  {
    // While this scope lasts, new objects are built among the templates instead of in the active
    // scene. The block must close before the pool is filled, so that the copies below are ordinary
    // scene objects.
    ScopedBuildTarget build(rt.templates());
    arrowTemplate = GameObject::Create("arrow");
    arrowTemplate->AddComponent<Rigidbody>();
    arrowTemplate->AddComponent<CapsuleCollider>().SetDirection(2);
  }
  std::vector<GameObject*> pool;
  for (int i = 0; i < 50; ++i) {
    GameObject* a = Instantiate(*arrowTemplate, {float(i), 5, 0}, Quaternion::identity());
    a->SetActive(false);
    pool.push_back(a);
  }
  Steps(2);
  EXPECT_EQ(World().bodyCount(), 0);
  // The single collider is the ground. Neither the template nor the fifty inactive copies may
  // count, or large pools would cost time in each step.
  EXPECT_EQ(World().colliderCount(), 1);
  // The ray reaches down to y = 4, past the arrow at 5 but short of the ground, so only an active
  // arrow can be hit. The same ray succeeds right after SetActive, with no step in between.
  EXPECT_FALSE(Physics::Raycast({3, 10, 0}, Vector3::down(), 6));
  pool[3]->SetActive(true);
  EXPECT_TRUE(Physics::Raycast({3, 10, 0}, Vector3::down(), 6));
  EXPECT_EQ(World().bodyCount(), 1);
  pool[3]->SetActive(false);
  EXPECT_EQ(World().bodyCount(), 0);
  EXPECT_EQ(World().colliderCount(), 1);
  EXPECT_EQ(pool[3]->GetComponent<Rigidbody>()->velocity(), Vector3::zero());
}

TEST_F(PhysicsTest, IgnoredLayersPassThrough) {
  Ground()->layer = 10;
  GameObject* ghost = Ball("ghost", {0, 1, 0});
  ghost->layer = 11;
  GameObject* solid = Ball("solid", {2, 1, 0});
  Physics::IgnoreLayerCollision(10, 11);
  // The pair was set as (10, 11) and is read as (11, 10), because the matrix is symmetric.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(11, 10));
  Steps(50);
  EXPECT_LT(ghost->transform().position().y, -1.0f);
  EXPECT_NEAR(solid->transform().position().y, 0.1f, 0.02f);
}

TEST_F(PhysicsTest, ALayerThatIgnoresItselfPassesThroughItselfOnlyAndQueriesFindItByItsLayer) {
  // A volley: bodies of one layer starting almost at one point, kept apart in a tree of their own.
  Ground();
  Physics::IgnoreLayerCollision(9, 9);
  GameObject* a = Ball("a", {0, 1, 0});
  GameObject* b = Ball("b", {0.05f, 1, 0});
  a->layer = b->layer = 9;
  // The balls have radius 0.1 and start 0.05 m apart, so they overlap deeply. Were the layer still
  // colliding with itself, the solver would widen this gap within a few steps.
  Steps(5);
  EXPECT_NEAR(b->transform().position().x - a->transform().position().x, 0.05f, 1e-4f) << "they pass through each other";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit, 10, 1 << 9));
  EXPECT_NE(hit.collider->gameObject().layer, 0);
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit, 10, ~(1 << 9)));
  EXPECT_EQ(hit.collider->gameObject().name, "ground");
  // Once the layer touches itself they push apart, and both still land on the ground.
  Physics::IgnoreLayerCollision(9, 9, false);
  // Touching spheres are 0.2 m apart, and the limit of 0.19 below leaves room for slight overlap.
  // 0.8 s is also enough to finish the fall from 1 m.
  Steps(40);
  EXPECT_GT((b->transform().position() - a->transform().position()).magnitude(), 0.19f);
  EXPECT_GT(a->transform().position().y, 0.05f);
  EXPECT_GT(b->transform().position().y, 0.05f);
}

TEST_F(PhysicsTest, ZeroScaleTriggersLeaveTheWorldUntilTheyGrow) {
  // An idle blast volume has scale zero; it swells at once when the blast goes off.
  GameObject* blast = Box("blast", {0, 0, 0}, {1, 1, 1}, true);
  blast->transform().SetLocalScale(Vector3::zero());
  blast->AddComponent<Recorder>();
  GameObject* target = GameObject::Create("target");
  target->AddComponent<Rigidbody>().SetIsKinematic(true);
  target->AddComponent<SphereCollider>().SetRadius(0.3f);
  target->transform().SetPosition({1, 0, 0});
  target->AddComponent<Recorder>();
  Steps(3);
  EXPECT_TRUE(g_log.empty());
  // The box grows to a half-width of 1.5 m and covers the target, whose near side is at x = 0.7.
  // At scale 1 it would only reach 0.5 and miss.
  blast->transform().SetLocalScale({3, 3, 3});
  Steps(1);
  ASSERT_EQ(g_log.size(), 2u);
  EXPECT_EQ(g_log[0], "TriggerEnter blast target @4");
}

// ---- ragdoll ------------------------------------------------------------------------------------

struct Bone {
  const char* name;
  int parent;        // index, -1 for the pelvis
  Vector3 offset;    // from the parent bone's origin
  float length;      // capsule along the bone's own Y (downwards for limbs)
  float radius;
};

// Pelvis, spine, head, two arms of two bones and two legs of two bones.
const Bone kBones[11] = {
    {"pelvis", -1, {0, 0, 0}, 0.3f, 0.15f},      {"spine", 0, {0, 0.2f, 0}, 0.4f, 0.15f},
    {"head", 1, {0, 0.45f, 0}, 0.25f, 0.12f},    {"armL", 1, {-0.25f, 0.35f, 0}, 0.3f, 0.06f},
    {"forearmL", 3, {0, -0.3f, 0}, 0.3f, 0.05f}, {"armR", 1, {0.25f, 0.35f, 0}, 0.3f, 0.06f},
    {"forearmR", 5, {0, -0.3f, 0}, 0.3f, 0.05f}, {"thighL", 0, {-0.12f, -0.15f, 0}, 0.4f, 0.08f},
    {"shinL", 7, {0, -0.45f, 0}, 0.4f, 0.07f},   {"thighR", 0, {0.12f, -0.15f, 0}, 0.4f, 0.08f},
    {"shinR", 9, {0, -0.45f, 0}, 0.4f, 0.07f},
};

std::vector<GameObject*> MakeRagdoll(Vector3 at, bool kinematic) {
  std::vector<GameObject*> bones;
  for (const Bone& b : kBones) {
    // Looks the parent up among the bones already made, so a parent must stand before its children
    // in kBones. The pelvis has none and becomes the root, placed at the given point.
    GameObject* g = GameObject::Create(b.name, b.parent < 0 ? nullptr : &bones[size_t(b.parent)]->transform());
    g->transform().SetLocalPosition(b.parent < 0 ? at : b.offset);
    auto& rb = g->AddComponent<Rigidbody>();
    rb.SetMass(3);
    rb.SetIsKinematic(kinematic);
    rb.SetUseGravity(!kinematic);
    auto& capsule = g->AddComponent<CapsuleCollider>();
    capsule.SetRadius(b.radius);
    capsule.SetHeight(b.length);
    bool up = b.parent <= 1 || b.parent == -1;
    // Moving the centre by half the length puts one end of the capsule at the bone's origin, which
    // is also where its joint holds it.
    capsule.SetCenter({0, (up ? 0.5f : -0.5f) * b.length, 0});
    if (b.parent >= 0) {
      auto& joint = g->AddComponent<CharacterJoint>();
      joint.connectedBody = bones[size_t(b.parent)]->GetComponent<Rigidbody>();
      joint.axis = Vector3::right();
      joint.swingAxis = Vector3::forward();
      joint.lowTwistLimit = -20;
      joint.highTwistLimit = 40;
      joint.swing1Limit = 30;
      joint.swing2Limit = 30;
    }
    bones.push_back(g);
  }
  return bones;
}

TEST_F(PhysicsTest, RagdollDroppedFromAMetreComesToRestWithinItsJoints) {
  Ground();
  for (float spin : {0.0f, 90.0f, 250.0f}) {  // dropped flat, and tumbling onto its side
    std::vector<GameObject*> bones = MakeRagdoll({0, 1.9f, 0}, false);  // feet about 1 m up
    bones[0]->GetComponent<Rigidbody>()->SetAngularVelocity({0, 0, spin});
    // Eleven bones with a jointless pelvis make ten joints. Finding ten again on each later pass
    // also shows that destroying the previous pelvis removed the whole doll.
    EXPECT_EQ(World().jointCount(), 10);
    std::vector<Quaternion> startRelative;
    for (size_t i = 1; i < bones.size(); ++i) {
      Transform& parent = *bones[i]->transform().parent();
      // Expresses each bone's rotation in its parent's frame, so the tumbling of the whole doll
      // cancels out. The pelvis is left out, hence the index i - 1 when these are read.
      startRelative.push_back(Quaternion::Inverse(parent.rotation()) * bones[i]->transform().rotation());
    }
    Steps(250);  // 5 s
    for (size_t i = 0; i < bones.size(); ++i) {
      Transform& t = bones[i]->transform();
      auto& rb = *bones[i]->GetComponent<Rigidbody>();
      ASSERT_TRUE(t.position().IsFinite()) << kBones[i].name;
      EXPECT_TRUE(rb.IsSleeping() || rb.velocity().magnitude() < 0.05f) << kBones[i].name << " still moving, spin " << spin;
      EXPECT_GT(t.position().y, 0.0f) << kBones[i].name << " below the ground";
      if (i == 0) continue;
      Transform& parent = *t.parent();
      // The joint holds the bone at its anchor (the bone's origin)...
      EXPECT_LT(Vector3::Distance(parent.TransformPoint(kBones[i].offset), t.position()), 0.05f) << kBones[i].name;
      // ...and within its twist (-20..40 about X) and swing (30) limits of the pose it started in,
      // give or take the solver's slack. The joint axes are the bone's own here.
      Quaternion turn = Quaternion::Inverse(startRelative[i - 1]) * (Quaternion::Inverse(parent.rotation()) * t.rotation());
      // A quaternion and its negative are the same rotation. Without the flip, a twist of -10
      // degrees stored as x = 0.087, w = -0.996 would read as 350 and break the limit check.
      if (turn.w < 0) turn = {-turn.x, -turn.y, -turn.z, -turn.w};
      float twist = 2 * std::atan2(turn.x, turn.w) * Mathf::Rad2Deg;
      // Keeping only x and w gives the part of the turn about X. Multiplying by its inverse leaves
      // the rest, the tilt away from that axis, whose angle is the swing.
      Quaternion twistOnly = Quaternion{turn.x, 0, 0, turn.w}.normalized();
      float swing = Quaternion::Angle(Quaternion::identity(), turn * Quaternion::Inverse(twistOnly));
      EXPECT_GT(twist, -20.0f - 6.0f) << kBones[i].name;
      EXPECT_LT(twist, 40.0f + 6.0f) << kBones[i].name;
      EXPECT_LT(swing, 30.0f + 6.0f) << kBones[i].name;
    }
    Destroy(bones[0]);
    rt.Frame();
  }
}

TEST_F(PhysicsTest, JointTwistKeepsToItsOwnRange) {
  Physics::gravity = Vector3::zero();
  // A bar held to the world at its origin, flung both ways about the twist axis (X): it turns
  // as far as its own side of the -10..60 range and no further.
  for (float spin : {300.0f, -300.0f}) {
    GameObject* bar = GameObject::Create("bar");
    auto& rb = bar->AddComponent<Rigidbody>();
    bar->AddComponent<BoxCollider>().SetSize({0.4f, 0.1f, 0.1f});
    auto& joint = bar->AddComponent<CharacterJoint>();
    joint.lowTwistLimit = -10;
    joint.highTwistLimit = 60;
    rb.SetAngularVelocity({spin, 0, 0});
    float lowest = 0, highest = 0;
    for (int i = 0; i < 50; ++i) {
      Steps(1);
      Quaternion q = bar->transform().rotation();
      float angle = 2 * std::atan2(q.x, q.w) * Mathf::Rad2Deg;  // the turn about X
      // The extremes are kept over all steps, because the bar may rebound from a limit and its
      // final angle would not show how far it went.
      lowest = std::min(lowest, angle);
      highest = std::max(highest, angle);
    }
    if (spin > 0) {
      // The flung side has to reach its own limit as well as respect it. A range applied the wrong
      // way round, -60 to 10, would stop this bar near 10 and fail here.
      EXPECT_NEAR(highest, 60.0f, 8.0f);  // a step's turn past the limit at most
      EXPECT_GT(lowest, -10.0f - 8.0f);
    } else {
      EXPECT_NEAR(lowest, -10.0f, 8.0f);
      EXPECT_LT(highest, 60.0f + 8.0f);
    }
    Destroy(bar);
    rt.Frame();
  }
}

// ---- character controller ------------------------------------------------------------------------

TEST_F(PhysicsTest, CharacterWalksSlidesAlongAWallAndEntersATrigger) {
  Ground();
  Box("wall", {0, 1, 3}, {20, 2, 0.5f});                 // across the way, its face at z = 2.75
  Box("step", {-3, 0.1f, 0}, {1, 0.2f, 1});              // a kerb low enough to climb
  GameObject* zone = Box("zone", {4, 1, 2}, {1, 2, 1}, true);
  zone->AddComponent<Recorder>();
  GameObject* walker = GameObject::Create("walker");
  walker->transform().SetPosition({0, 1.08f, 0});
  auto& cc = walker->AddComponent<CharacterController>();
  cc.SetRadius(0.4f);
  walker->AddComponent<Recorder>();
  rt.Frame();
  // Walk diagonally into the wall: forward is blocked, sideways carries on.
  for (int i = 0; i < 150; ++i) {
    // Move gets the whole displacement, including a 0.1 m push downwards in each frame. That push
    // keeps the walker pressed to the ground, and later brings it down again behind the kerb.
    cc.Move(Vector3(1, 0, 1).normalized() * (3 * Time::deltaTime()) + Vector3::down() * 0.1f);
    rt.Frame();
  }
  Vector3 p = walker->transform().position();
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(p.y, 1.08f, 0.01f);                       // on the ground, skin width above it
  // This gives 2.27, which lies within the zone's z range of 1 to 3, so sliding along the wall
  // leads the walker through the trigger.
  EXPECT_NEAR(p.z, 2.75f - 0.4f - 0.08f, 0.02f);        // against the wall, skin width off it
  EXPECT_GT(p.x, 4.0f);
  EXPECT_TRUE(cc.collisionFlags() & CollisionFlags::Sides);
  ASSERT_GE(g_log.size(), 2u);
  EXPECT_EQ(g_log[0].substr(0, g_log[0].find(" @")), "TriggerEnter zone walker");
  EXPECT_EQ(g_log[1].substr(0, g_log[1].find(" @")), "TriggerEnter walker zone");
  // Back across the kerb: it is climbed, not a wall.
  walker->transform().SetPosition({-1, 1.08f, 0});
  for (int i = 0; i < 80; ++i) {
    cc.Move(Vector3::left() * (3 * Time::deltaTime()) + Vector3::down() * 0.1f);
    rt.Frame();
  }
  EXPECT_LT(walker->transform().position().x, -4.0f);
  // The height is back at its starting value, so the walker climbed the 0.2 m kerb between x =
  // -2.5 and -3.5 and also came down on the far side.
  EXPECT_NEAR(walker->transform().position().y, 1.08f, 0.01f);
}

// ---- determinism ---------------------------------------------------------------------------------

std::vector<float> RunPile() {
  Runtime rt;
  // Set here because no fixture does it: earlier tests may have left the static gravity at zero.
  Physics::gravity = {0, -9.81f, 0};
  PhysicsTest::Ground();
  std::vector<GameObject*> things;
  for (int i = 0; i < 30; ++i) {
    GameObject* g = GameObject::Create("box");
    g->transform().SetPosition({float(i % 3) * 0.3f, 0.5f + float(i) * 0.35f, float(i % 2) * 0.2f});
    g->transform().SetEulerAngles({float(i) * 7, float(i) * 13, 0});
    g->AddComponent<Rigidbody>();
    g->AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
    things.push_back(g);
  }
  std::vector<GameObject*> doll = MakeRagdoll({1.5f, 2.5f, 0}, false);
  things.insert(things.end(), doll.begin(), doll.end());
  rt.Frames(180);
  std::vector<float> pose;
  for (GameObject* g : things) {
    Vector3 p = g->transform().position();
    Quaternion q = g->transform().rotation();
    // Seven floats for each of the 30 boxes and 11 bones, 287 in total, in creation order so that
    // both runs line up.
    pose.insert(pose.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return pose;
}

TEST(PhysicsDeterminism, TwoRunsWithTheSameInputsEndInTheSamePoses) {
  Log::SetQuiet(true);
  std::vector<float> a = RunPile();
  std::vector<float> b = RunPile();
  ASSERT_EQ(a.size(), b.size());
  // Compares the bits, not the values within a tolerance, so a difference in the last bit of one
  // float fails. The size check above must come first, or memcmp could read past the shorter
  // vector.
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
