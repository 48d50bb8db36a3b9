/*
 * Checks angle, quaternion, scalar and matrix helpers against values worked out by hand or by
 * undoing the operation. Vector results go through ExpectNear, because trigonometry leaves small
 * rounding errors that an exact comparison would reject. The cases share no state and can run in
 * any order. Together they pin the conventions calling code relies on, such as positive pitch
 * turning forward down and positive yaw turning it right.
 */
#include <gtest/gtest.h>

#include "platform/Math.h"

using namespace wb;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Angles, PitchTiltsForwardDownAndYawTurnsRight) {
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

TEST(Angles, LaunchPoseAnglesPointWhereTheFormulaSays) {
  // Local angles (j - 90, Y, 90) aim the forward axis at (sin j sin Y, cos j, sin j cos Y).
  for (float j : {10.0f, 45.0f, 80.0f, 95.0f, 135.0f})
    for (float y : {-60.0f, 0.0f, 30.0f, 200.0f}) {
      float jr = j * Mathf::Deg2Rad, yr = y * Mathf::Deg2Rad;
      Vector3 expected{std::sin(jr) * std::sin(yr), std::cos(jr), std::sin(jr) * std::cos(yr)};
      ExpectNear(Quaternion::Euler(j - 90, y, 90) * Vector3::forward(), expected);
    }
}

TEST(Angles, ReadBackLieInRangeAndRebuildTheSameRotation) {
  for (Vector3 e : {Vector3{-30, -45, -10}, Vector3{10, 370, 725}, Vector3{89, 180, 0}, Vector3{-89.5f, 12, 3},
                    Vector3{0, -0.0001f, 0}}) {
    // The rotations are compared, not the angles, since {10, 370, 725} must read back as different
    // numbers for the same turn.
    Quaternion q = Quaternion::Euler(e);
    Vector3 back = q.eulerAngles();
    for (float v : {back.x, back.y, back.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
    EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(back)), 0.05f) << e.x << " " << e.y << " " << e.z;
  }
}

TEST(Scalars, HelpersClampAndRoundAsGameCodeExpects) {
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 25), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 5), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
  // An empty range gives 0, not the NaN that 0 / 0 would yield.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
  EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  // The short way from 350 to 10 is +20 across zero, not -340.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::NormalizeAngle(-90), 270.0f);
}

TEST(Matrices, TrsInverseAndLookRotationAgree) {
  Quaternion r = Quaternion::Euler(20, 75, -10);
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, r, {2, 2, 2});
  Vector3 p{0.5f, -1, 4};
  ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
  // The scale of 2 doubles the transformed vector, so it is normalised before the comparison with
  // the pure rotation.
  ExpectNear(m.MultiplyVector(Vector3::forward()).normalized(), r * Vector3::forward());
  Quaternion look = Quaternion::LookRotation({1, 1, 0});
  ExpectNear(look * Vector3::forward(), Vector3{1, 1, 0}.normalized());
  ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::back()) * Vector3::up(), Vector3::back());
}
