/*
 * Implements the vector, quaternion and matrix routines that need trigonometry, roots or longer
 * algebra. Rotations come out as unit quaternions, by way of AngleAxis or a final normalisation,
 * and TRS turns them into matrix columns for the multiply and inverse methods to work on. Input
 * with no usable direction mostly gives a fixed result, such as identity or a straight blend, in
 * place of a division by nearly zero. The functions share no state, so calls need no order.
 */
#include "platform/Math.h"

namespace wb {

float Vector3::Angle(Vector3 a, Vector3 b) {
  float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Dividing by the lengths leaves the cosine. Rounding can push it just past 1 for parallel
  // vectors, where acos returns NaN, hence the clamp.
  return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  float angle = Angle(from, to);
  // The cross product points along axis for a positive turn: from forward to right about up is
  // +90. Exactly opposite vectors have a zero cross product and read as +180.
  return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

// Turns the direction at an even rate and blends the length separately. Halfway from (2, 0, 0) to
// (0, 4, 0) lies at 45 degrees with length 3, about (2.12, 2.12, 0).
Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
  t = Mathf::Clamp01(t);
  float la = a.magnitude(), lb = b.magnitude();
  if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
  Vector3 na = a / la, nb = b / lb;
  float angle = Angle(na, nb) * Mathf::Deg2Rad;
  if (angle < 1e-5f) return LerpUnclamped(a, b, t);
  Vector3 axis = Cross(na, nb);
  if (axis.sqrMagnitude() < 1e-12f) {  // opposite directions: turn about any perpendicular
    // Crossing with right would nearly vanish when na lies close to the x axis, so up takes over
    // there.
    axis = Cross(na, std::fabs(na.x) < 0.9f ? Vector3::right() : Vector3::up());
  }
  Quaternion q = Quaternion::AngleAxis(angle * t * Mathf::Rad2Deg, axis.normalized());
  return (q * na) * (la + (lb - la) * t);
}

// Stores the sine and cosine of half the angle: 90 degrees about up gives about (0, 0.707, 0,
// 0.707). The axis need not be unit length, and a zero axis gives identity.
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  // The rightmost factor acts first, so this order puts roll before pitch and pitch before yaw.
  // eulerAngles() unpicks exactly this product, so the two must change together.
  return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) * AngleAxis(z, Vector3::forward());
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
  // Rotation matrix of Ry·Rx·Rz: m12 = -sin x, m02/m22 give y, m10/m11 give z.
  Quaternion q = normalized();
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  float m00 = 1 - 2 * (yy + zz), m02 = 2 * (xz + wy);
  float m10 = 2 * (xy + wz), m11 = 1 - 2 * (xx + zz), m12 = 2 * (yz - wx);
  float m20 = 2 * (xz - wy), m22 = 1 - 2 * (xx + yy);
  // Rounding can carry the sine just past 1, and asin would then return NaN.
  float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ax, ay, az;
  // Within about 0.26 degrees of vertical, cos x is almost zero and so are the four terms that
  // normally give yaw and roll. Only their combination is still known: Euler(90, 30, 10) reads
  // back as (90, 20, 0).
  if (std::fabs(sx) > 0.99999f) {  // looking straight up or down: fold roll into yaw
    ax = std::asin(sx);
    ay = std::atan2(-m20, m00);
    az = 0.0f;
  } else {
    ax = std::asin(sx);
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  }
  return {Mathf::NormalizeAngle(ax * Mathf::Rad2Deg), Mathf::NormalizeAngle(ay * Mathf::Rad2Deg),
          Mathf::NormalizeAngle(az * Mathf::Rad2Deg)};
}

// Builds three perpendicular unit axes, then reads the quaternion off the matrix they form. The
// forward direction is met exactly; up only settles the roll.
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-10f) {  // forward parallel to up: any right axis will do
    r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::forward(), f);
  }
  r = r.normalized();
  // f and r are perpendicular unit vectors, so u needs no normalising, and it is square to f even
  // when the given up is not.
  Vector3 u = Vector3::Cross(f, r);
  // Columns r, u, f form the rotation matrix; convert to a quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch takes the root for a component that is well away from zero, because the other
  // three are divided by it. Facing straight back gives trace -1 and m11 = 1, so s = 4 and the
  // result is (0, 1, 0, 0); the first branch would divide by zero there.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return identity();
  // For opposite directions both the cross product and 1 + d vanish, so the formula below has
  // nothing to normalise. Any perpendicular axis serves for the half turn, and up replaces right
  // when a lies along x.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin and d is cos, and (sin, 1 + cos) is proportional to the sine
  // and cosine of the half angle. Right to up gives (0, 0, 1, 1), which normalises to 90 degrees
  // about z.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

// Expects unit quaternions, since the dot product is used directly as a cosine. A quaternion and
// its negation are the same rotation, which is why b may be negated freely.
Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  if (d < 0.0f) {  // take the short way round
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // sin(theta) is close to zero here and the weights below divide by it. At such small angles the
  // straight blend is hardly different.
  if (d > 0.9995f) return Lerp(a, b, t);
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

// Blends the components and renormalises. It follows the same path as Slerp but at a slightly
// uneven speed when the two are far apart.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats a quaternion and its negation as equal. The dot product is the
  // cosine of half the turn, hence the doubling below; turns under about 0.16 degrees read as 0.
  float d = std::fabs(Dot(a.normalized(), b.normalized()));
  return d > 0.999999f ? 0.0f : std::acos(std::min(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  // Avoids dividing by zero and lands exactly on the target.
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3. A negative limit makes t negative, which
  // Slerp clamps to 0, so nothing moves.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

// Scales first, then rotates, then translates: each rotation column is multiplied by its own axis
// scale, and t fills the last column. With t = (5, 0, 0), no rotation and scale 2, the point (1,
// 0, 0) goes to (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  Quaternion q = r.normalized();
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 M;
  M.m[0] = (1 - 2 * (yy + zz)) * s.x; M.m[1] = 2 * (xy + wz) * s.x;       M.m[2] = 2 * (xz - wy) * s.x;       M.m[3] = 0;
  M.m[4] = 2 * (xy - wz) * s.y;       M.m[5] = (1 - 2 * (xx + zz)) * s.y; M.m[6] = 2 * (yz + wx) * s.y;       M.m[7] = 0;
  M.m[8] = 2 * (xz + wy) * s.z;       M.m[9] = 2 * (yz - wx) * s.z;       M.m[10] = (1 - 2 * (xx + yy)) * s.z; M.m[11] = 0;
  M.m[12] = t.x; M.m[13] = t.y; M.m[14] = t.z; M.m[15] = 1;
  return M;
}

Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float zNear, float zFar) {
  // View space looks down +Z (left-handed); clip space is OpenGL's, so depth goes to [-1, 1].
  float f = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 M;
  // A new matrix starts as identity, and a leftover 1 in the bottom right corner would be added to
  // w.
  for (float& v : M.m) v = 0;
  M.at(0, 0) = f / aspect;
  M.at(1, 1) = f;
  // With the next entry this maps z = zNear to -zNear and z = zFar to zFar; dividing by w, which
  // is z, gives -1 and 1. The two planes must differ.
  M.at(2, 2) = (zFar + zNear) / (zFar - zNear);
  M.at(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
  M.at(3, 2) = 1.0f;
  return M;
}

// Relies on the identity default for the entries it leaves alone, including the 1 that keeps w at
// 1. With l = 0 and r = 10, x = 0 maps to -1 and x = 10 to 1. Opposite planes must differ.
Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
  Matrix4x4 M;
  M.at(0, 0) = 2 / (r - l);
  M.at(1, 1) = 2 / (t - b);
  M.at(2, 2) = 2 / (f - n);
  M.at(0, 3) = -(r + l) / (r - l);
  M.at(1, 3) = -(t + b) / (t - b);
  M.at(2, 3) = -(f + n) / (f - n);
  return M;
}

// The product applies b first and this matrix second.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
  Matrix4x4 R;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(r, k) * b.at(k, c);
      R.at(r, c) = s;
    }
  return R;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = *this * Vector4(p, 1.0f);
  // A point with w = 0 has no finite projection; it is returned undivided.
  float w = r.w != 0.0f ? r.w : 1.0f;
  return {r.x / w, r.y / w, r.z / w};
}

// Skips the bottom row, so it matches MultiplyPoint only when that row is (0, 0, 0, 1), as TRS
// produces. A perspective matrix needs MultiplyPoint.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Scale still applies, so a unit direction may come back with another length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 R;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) R.at(r, c) = at(c, r);
  return R;
}

// Uses the adjugate: each inv entry is a signed 3x3 determinant, already in its transposed place,
// and all are divided by det. This handles projections as well as affine matrices.
Matrix4x4 Matrix4x4::inverse() const {
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // The limit is absolute: a uniform scale of 0.001 has determinant 1e-9 and still inverts.
  // Callers cannot tell this fallback from the true inverse of identity.
  if (std::fabs(det) < 1e-20f) return identity();
  Matrix4x4 R;
  for (int i = 0; i < 16; ++i) R.m[i] = inv[i] / det;
  return R;
}

}  // namespace wb
