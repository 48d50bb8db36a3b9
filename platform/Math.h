/*
 * Supplies the small value types that 3D code passes around by copy, with the short operations
 * inline and the longer ones defined in Math.cpp. The layers build on one another: scalar helpers
 * serve the vectors, vectors serve quaternions, and both feed the matrices. Quaternions describe
 * turns and are cheap to combine, while matrices also carry scale, translation and projection.
 * Nothing here holds shared state or checks its arguments by raising errors; limits such as unit
 * length or a non-zero range are left to the caller.
 */
#pragma once
// Vectors, quaternions, matrices, colours and scalar helpers.
//
// Coordinates are left-handed: X right, Y up, Z forward, metres. Angles are degrees in every API.
// A rotation given as angles (x, y, z) is roll z about forward, then pitch x about right, then
// yaw y about up; positive pitch tilts the forward axis downwards. Angles read back lie in [0, 360).

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wb {

// ---- scalar helpers -------------------------------------------------------------------------
namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
// Multiply degrees by this before calling sin or cos, and multiply the result of acos, asin or
// atan2 by Rad2Deg.
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest normal positive float, not the rounding step near 1: adding it to 1 changes
// nothing, so it is no use as a general tolerance.
inline constexpr float Epsilon = 1.17549435e-38f;
inline constexpr float Infinity = INFINITY;

// Expects lo <= hi. NaN fails both comparisons and passes through unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Lerp(10, 20, 1.5) stops at 20, while LerpUnclamped carries on to 25.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float MoveTowards(float current, float target, float maxDelta) {
  // Returning the target itself prevents overshoot and leaves no rounding residue: from 3 to 10 in
  // steps of 4 gives 7, then exactly 10. A negative maxDelta moves away from the target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
// Equal within a relative tolerance, as float comparisons of game values should be.
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger value: 1000 and 1000.0005 match, since 0.0005 is under
  // 0.001. Near zero it shrinks to almost nothing, so 0 and 1e-7 differ. The small floor is what
  // lets 0 match 0 under the strict comparison.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// Rounds towards minus infinity, so -1.5 gives -2 where a plain cast would give -1. As with its
// neighbours, the value must fit in an int, or the cast is undefined.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }  // halves go to even
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline float Abs(float v) { return std::fabs(v); }
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline float Sqrt(float v) { return std::sqrt(v); }
// Takes radians, as Cos does, unlike the angle functions further down, which take degrees.
inline float Sin(float radians) { return std::sin(radians); }
inline float Cos(float radians) { return std::cos(radians); }
// Using floor makes negative input wrap upwards: Repeat(-30, 360) is 330. Length must be positive.
// A tiny negative t can round up to length itself, so the upper end is not strictly excluded.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Folds a repeating ramp of twice the length into a triangle wave: PingPong(7, 5) is 5 - |7 - 5| =
// 3.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
// Shortest signed difference between two angles, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  // Wrapping first leaves one positive turn, and anything over half a circle is shorter the other
  // way. From 350 to 10 gives 20; from 10 to 350 gives 340, which becomes -20.
  float d = Repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}
// The result is not wrapped: halfway from 350 to 10 is 360. Pass it through NormalizeAngle when
// the range matters.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
// Any angle mapped into [0, 360).
inline float NormalizeAngle(float deg) {
  // fmod keeps the sign of its input, so -390 leaves -30 and the next line lifts it to 330.
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which must read as 0 to keep
  // the range half open.
  return r >= 360.0f ? 0.0f : r;
}
}  // namespace Mathf

// ---- vectors ---------------------------------------------------------------------------------
struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares components exactly, with no tolerance, so values reached by different arithmetic may
  // differ in the last bit.
  constexpr bool operator==(const Vector2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the root when only comparing lengths; compare it with the square of the limit.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  // A vector of length 1e-5 or less gives zero, not a unit vector, so callers that need a
  // direction must handle zero.
  Vector2 normalized() const { float m = magnitude(); return m > 1e-5f ? *this / m : zero(); }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
};
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

// Serves for positions, directions and scales alike. The type does not record which, so the caller
// has to choose between MultiplyPoint and MultiplyVector.
struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  // The index is not checked: anything other than 0 or 1 reaches z.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  // Gives zero for lengths up to 1e-5; the rotation builders test for that zero to detect a
  // missing direction.
  Vector3 normalized() const { float m = magnitude(); return m > 1e-5f ? *this / m : zero(); }
  void Normalize() { *this = normalized(); }
  // False when any component is NaN or infinite, which a comparison with == would not reveal.
  bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of arguments matters, since swapping them flips the sign. With these axes Cross(up,
  // forward) is right and Cross(forward, right) is up, which LookRotation depends on.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    // The first test prevents overshoot. The second only matters for a negative maxDelta, where a
    // zero distance would otherwise be divided by.
    return (m <= maxDelta || m == 0.0f) ? target : current + d / m * maxDelta;
  }
  static Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
  static Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
  // Dividing by the squared length means onNormal need not be unit: projecting (3, 4, 0) on (2, 0,
  // 0) gives 6 / 4 = 1.5 times it, which is (3, 0, 0).
  static Vector3 Project(Vector3 v, Vector3 onNormal) {
    float d = Dot(onNormal, onNormal);
    return d < 1e-12f ? zero() : onNormal * (Dot(v, onNormal) / d);
  }
  // With a zero normal Project returns zero, so v comes back unchanged.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
  // Here normal must be unit length, as nothing divides by its size. (1, -1, 0) off up has dot
  // product -1 and becomes (1, 1, 0).
  static Vector3 Reflect(Vector3 dir, Vector3 normal) { return dir - normal * (2.0f * Dot(dir, normal)); }
  // Shortens without turning: (3, 4, 0) limited to 2 is scaled by 2 / 5 to (1.2, 1.6, 0). Shorter
  // vectors are returned as they are.
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float m = v.magnitude();
    return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
  }
  // Unsigned angle between two directions, degrees in [0, 180].
  static float Angle(Vector3 a, Vector3 b);
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  static Vector3 Slerp(Vector3 a, Vector3 b, float t);
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// The homogeneous form used with Matrix4x4. w multiplies the translation column, so 1 makes a
// point that moves and 0 a direction that does not.
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
  constexpr bool operator==(const Vector4&) const = default;
};

// ---- rotations -------------------------------------------------------------------------------
struct Quaternion {
  // For a rotation, x, y, z hold the axis times the sine of half the angle and w its cosine. The
  // default is identity, which is why w starts at 1.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  // Rotation from angles in degrees, in the order roll z, pitch x, yaw y.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Rotation whose forward axis points along `forward` and whose up axis is as close to `up` as it can be.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  // Only flips the axis, which is the true inverse just for unit quaternions; normalise anything
  // else first.
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  static float Angle(Quaternion a, Quaternion b);  // degrees in [0, 180]
  // For unit quaternions this is the cosine of half the angle between them. A negative value means
  // the two have opposite signs, which Slerp and Lerp correct.
  static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  // Angles in degrees, each in [0, 360), such that Euler(eulerAngles()) is this rotation.
  Vector3 eulerAngles() const;
  Quaternion normalized() const;

  // a * b turns by b first, then by a, and swapping them generally gives another rotation. For a
  // child in a hierarchy, the parent's rotation goes on the left.
  constexpr Quaternion operator*(Quaternion b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
            w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
  }
  // Assumes a unit quaternion; with any other length the result is distorted as well as turned.
  constexpr Vector3 operator*(Vector3 v) const {
    // v' = v + 2w(q×v) + 2q×(q×v)
    Vector3 q{x, y, z};
    // Both remaining terms contain the doubled cross product, so it is computed once.
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
  }
  // A quaternion and its negation compare unequal though they turn alike. Angle() compares the
  // rotations themselves.
  constexpr bool operator==(const Quaternion&) const = default;
};

// ---- matrices ---------------------------------------------------------------------------------
// Column-major 4×4: m[column * 4 + row]. Points are column vectors: p' = M · p.
struct Matrix4x4 {
  // Starts as identity, which Ortho relies on for the entries it does not set. The last four
  // values are the fourth column, so translation sits in m[12] to m[14].
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  static Matrix4x4 Translate(Vector3 t) { return TRS(t, Quaternion::identity(), Vector3::one()); }
  static Matrix4x4 Scale(Vector3 s) { return TRS(Vector3::zero(), Quaternion::identity(), s); }
  static Matrix4x4 Rotate(Quaternion r) { return TRS(Vector3::zero(), r, Vector3::one()); }
  // Left-handed view-space perspective: fovY degrees, depth mapped to [-1, 1] as OpenGL expects.
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  // Swaps the usual reading order into column-major storage: at(0, 3) is m[12], the x translation.
  // Neither index is checked.
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  // For a TRS matrix, columns 0 to 2 are the rotated axes times their scale, and column 3 is the
  // position.
  Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
  Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

  Matrix4x4 operator*(const Matrix4x4& b) const;
  Vector4 operator*(Vector4 v) const;
  Vector3 MultiplyPoint(Vector3 p) const;      // with perspective divide
  Vector3 MultiplyPoint3x4(Vector3 p) const;   // affine transforms only
  Vector3 MultiplyVector(Vector3 v) const;     // ignores translation
  Matrix4x4 inverse() const;                   // identity when singular
  Matrix4x4 transpose() const;
};

// ---- rays ---------------------------------------------------------------------------------------
// A half-line: camera picks, ray casts. The direction is kept unit length.
struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();
  Ray() = default;
  // Normalising here makes the distance in GetPoint a true length. A zero direction stays zero, so
  // every point is then the origin. Code that assigns the direction field directly must supply a
  // unit vector itself.
  Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// ---- colour and rectangles ----------------------------------------------------------------------
struct Color {
  // The range is a convention that nothing enforces; sums and products can leave it.
  float r = 1, g = 1, b = 1, a = 1;  // 0–1 each
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  // From 0–255 channels, e.g. Color::FromBytes(255, 128, 0).
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  // Blends alpha along with the colour channels, without premultiplying.
  static Color Lerp(Color a, Color b, float t) { t = Mathf::Clamp01(t); return LerpUnclamped(a, b, t); }
  static constexpr Color LerpUnclamped(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  // Scales alpha too, so halving white gives a half-transparent grey, not an opaque one.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr bool operator==(const Color&) const = default;
};

// Assumes width and height are not negative, since the maximum edges are found by adding them to
// the corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the minimum corner
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 size() const { return {width, height}; }
  // Every edge counts as inside, so a point on the border shared by two neighbouring rectangles
  // belongs to both.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool Overlaps(const Rect& o) const {
    // Strict comparisons mean touching is not overlapping: x from 0 to 10 and x from 10 to 15
    // share only an edge and give false.
    return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
  }
  constexpr bool operator==(const Rect&) const = default;
};

// Axis-aligned box by centre and half size.
struct Bounds {
  // Extents should not be negative. A default box is a single point at the origin, so to enclose a
  // set of points, set center to the first one before adding the others; otherwise the origin is
  // included too.
  Vector3 center, extents;
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  // Faces count as inside, so a box with zero extents still contains its own centre.
  bool Contains(Vector3 p) const {
    return std::fabs(p.x - center.x) <= extents.x && std::fabs(p.y - center.y) <= extents.y &&
           std::fabs(p.z - center.z) <= extents.z;
  }
  void Encapsulate(Vector3 p) {
    // Both corners are taken before either field changes, because min() and max() read center and
    // extents together. Adding (3, 0, 0) to a box of extents 1 at the origin spans x from -1 to 3,
    // giving centre x 1 and extent x 2.
    Vector3 lo = Vector3::Min(min(), p), hi = Vector3::Max(max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
};

}  // namespace wb
