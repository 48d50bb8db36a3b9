/*
 * Checks predicted flight paths against the closed-form parabola and against bodies flown by the
 * physics engine. Predict takes a start, velocity, gravity and drag; its return value tells
 * whether the path hit something, end() gives the last point and line() the renderer that draws
 * the path. The fixture gives each test a new runtime, launcher and ground, so settings such as
 * layerMask and maxSteps do not carry over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Trajectory.h"

using namespace wb;

namespace {
struct TrajectoryTest : ::testing::Test {
  // Members are initialised in the order written, so the runtime exists before the launcher is
  // created.
  Runtime rt;
  Trajectory& tp = GameObject::Create("Launcher")->AddComponent<Trajectory>();
  TrajectoryTest() { GameObject::Create("Ground")->AddComponent<GroundCollider>(); }
};
}  // namespace

TEST_F(TrajectoryTest, ThePathEndsWhereTheParabolaMeetsTheGroundAndTheLineEndsTwiceThere) {
  const Vector3 g{0, -9.81f, 0};
  for (float angle : {10.0f, 35.0f, 60.0f}) {
    Vector3 v = Vector3{0, std::sin(angle * Mathf::Deg2Rad), std::cos(angle * Mathf::Deg2Rad)} * 8;
    ASSERT_TRUE(tp.Predict({0, 2, 0}, v, g, 0)) << angle;
    // The larger root is the landing; the other lies before the launch. At 35 degrees v.y is 4.59
    // and v.z 6.55, so t is about 1.26 s and the path ends near z = 8.25.
    float t = (v.y + std::sqrt(v.y * v.y + 2 * 9.81f * 2)) / 9.81f;  // 2 + vy t − g t²/2 = 0
    EXPECT_NEAR(tp.end().z, v.z * t, 0.01f) << angle;
    EXPECT_NEAR(tp.end().y, 0, 1e-3f);
    LineRenderer& line = *tp.line();
    ASSERT_GE(line.positionCount(), 3);
    EXPECT_EQ(line.GetPosition(line.positionCount() - 2), tp.end());
    EXPECT_EQ(line.GetPosition(line.positionCount() - 1), tp.end());
  }
}

TEST_F(TrajectoryTest, OnlySurfacesOfTheMaskStopThePath) {
  GameObject* wall = GameObject::Create("Wall");
  wall->layer = 8;
  wall->transform().SetPosition({0, 1, 5});
  wall->AddComponent<BoxCollider>().SetSize({10, 10, 0.5f});
  Vector3 v{0, 3, 8};
  // Clearing bit 8 leaves out the wall's layer and keeps the others.
  tp.layerMask = ~(1 << 8);
  ASSERT_TRUE(tp.Predict({0, 1, 0}, v, {0, -9.81f, 0}, 0));
  EXPECT_GT(tp.end().z, 5);  // through the wall to the ground
  tp.layerMask = ~0;
  ASSERT_TRUE(tp.Predict({0, 1, 0}, v, {0, -9.81f, 0}, 0));
  EXPECT_NEAR(tp.end().z, 4.75f, 0.01f);  // the wall's near face
}

TEST_F(TrajectoryTest, APathTooLongForItsStepsStopsInTheAirAndAnUnrefreshedLineFades) {
  tp.maxSteps = 10;
  EXPECT_FALSE(tp.Predict({0, 50, 0}, {0, 0, 5}, {0, -9.81f, 0}, 0));
  // With no drag and no hit, z is simply speed times ten steps, whatever height was lost.
  EXPECT_NEAR(tp.end().z, 5 * 10 * tp.stepSeconds(), 1e-3f);
  tp.lineLifetime = 0.05f;
  rt.Frames(2);
  EXPECT_GT(tp.line()->positionCount(), 0);
  rt.Frames(3);
  EXPECT_EQ(tp.line()->positionCount(), 0);
}

namespace {
// Keeps where its body first touched anything.
class FirstTouch : public Component {
  WB_COMPONENT(FirstTouch)
 public:
  void OnCollisionEnter(const Collision& c) override {
    // Later bounces leave the first point alone.
    if (!touched && c.contactCount() > 0) point = c.GetContact(0).point;
    touched = true;
  }
  bool touched = false;
  Vector3 point;
};
}  // namespace

TEST_F(TrajectoryTest, ThePathEndsWhereABodyLaunchedTheSameWayFirstTouchesTheGround) {
  struct Shot { float speed, angle, drag; };
  for (Shot s : {Shot{6, 45, 0}, Shot{15, 10, 0}, Shot{30, 70, 0}, Shot{15, 40, 0.3f}, Shot{25, 20, 1}}) {
    Vector3 start{0, 1.5f, 0};
    Vector3 v = Vector3{0, std::sin(s.angle * Mathf::Deg2Rad), std::cos(s.angle * Mathf::Deg2Rad)} * s.speed;
    ASSERT_TRUE(tp.Predict(start, v, Physics::gravity, s.drag));
    GameObject* arrow = GameObject::Create("Arrow");
    arrow->transform().SetPosition(start);
    auto& rb = arrow->AddComponent<Rigidbody>();
    // At 30 m/s a body covers 0.6 m in a 0.02 s frame, far more than its 0.04 m diameter, so
    // discrete checks could step over the ground.
    rb.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    rb.SetDrag(s.drag);
    arrow->AddComponent<SphereCollider>().SetRadius(0.02f);
    auto& touch = arrow->AddComponent<FirstTouch>();
    rb.SetVelocity(v);
    for (int i = 0; i < 500 && !touch.touched; ++i) rt.Frame(0.02f);
    ASSERT_TRUE(touch.touched);
    EXPECT_LT(Vector3::Distance(touch.point, tp.end()), 0.1f) << s.speed << " m/s at " << s.angle << "°, drag " << s.drag;
    // Destruction takes effect during the next frame, so the next arrow does not meet this one.
    Destroy(arrow);
    rt.Frame();
  }
}

TEST_F(TrajectoryTest, TriggersDoNotEndThePathAndOneLineServesEveryCall) {
  GameObject* veil = GameObject::Create("Veil");
  veil->transform().SetPosition({0, 1, 3});
  auto& box = veil->AddComponent<BoxCollider>();
  box.SetSize({10, 10, 0.5f});
  box.SetIsTrigger(true);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(tp.Predict({0, 1, 0}, {0, 3, 8}, {0, -9.81f, 0}, 0));
  // The veil's far face is at 3 + 0.25.
  EXPECT_GT(tp.end().z, 3.25f);
  EXPECT_NEAR(tp.end().y, 0, 1e-3f);
  EXPECT_EQ(tp.gameObject().GetComponentsInChildren<LineRenderer>(true).size(), 1u);
}
