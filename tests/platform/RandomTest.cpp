/*
 * Checks the random number source: the raw integer stream against known values, then the integer
 * ranges, float ranges and geometric samplers built on it. Most tests use a local Rng with a fixed
 * seed, so a failure repeats exactly. The first test also reseeds the shared Random through
 * InitState and compares whole sequences. Range tests draw 500 times per case and check the bounds
 * on each draw.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <vector>

namespace wb {
namespace {

TEST(RandomTest, StreamsArePcg32AndRepeatForTheSameSeed) {
  // The published output of pcg32 seeded with (42, 54): the same on every platform.
  Rng reference(42, 54);
  for (uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}) {
    EXPECT_EQ(reference.NextUInt(), expected);
  }

  // One float per round mixes an integer draw with a fractional one, and a sphere point ends the
  // list, so a change in how many numbers a call consumes shows up in the comparison.
  auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) out.push_back(float(Random::Range(0, 1000)) + Random::value());
    out.push_back(Random::onUnitSphere().x);
    return out;
  };
  Random::InitState(7);
  std::vector<float> first = draw();
  Random::InitState(7);
  EXPECT_EQ(draw(), first);
  Random::InitState(8);
  EXPECT_NE(draw(), first);
}

TEST(RandomTest, IntegerRangesExcludeTheirMaximumAndReachEveryOtherValue) {
  struct Case { int min, max; };
  Rng rng(1);
  // The last two cases sit at the ends of int, where careless arithmetic on the bounds would
  // overflow.
  for (Case c : {Case{0, 3}, Case{-2, 2}, Case{5, 6}, Case{INT_MIN, INT_MIN + 3}, Case{INT_MAX - 3, INT_MAX}}) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
      int v = rng.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    // With 500 draws over at most four values, a missing one means it cannot be reached. For 0..3
    // the set must hold 0, 1 and 2, so its size is 3.
    EXPECT_EQ(seen.size(), size_t(int64_t(c.max) - c.min));
  }
  // An empty or reversed range gives back its minimum.
  EXPECT_EQ(rng.Range(5, 5), 5);
  EXPECT_EQ(rng.Range(5, 2), 5);
  for (int i = 0; i < 100; ++i) EXPECT_LT(rng.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomTest, FloatRangesAreClosedAtBothEnds) {
  EXPECT_EQ(Rng::UnitFloat(0), 0.0f);
  EXPECT_EQ(Rng::UnitFloat(0xffu), 0.0f);  // only the top 24 bits count
  // Dropping the low 8 bits leaves 0xffffff, the largest 24-bit value, which maps to exactly 1.
  // The next line leaves 0xfffffe, one step lower.
  EXPECT_EQ(Rng::UnitFloat(0xffffffffu), 1.0f);
  EXPECT_LT(Rng::UnitFloat(0xfffffeffu), 1.0f);

  struct Case { float min, max; };
  Rng rng(2);
  // Reversed bounds are allowed, and equal ones give that value. For ±3.4e38 the difference,
  // 6.8e38, does not fit in a float, so computing max - min directly would give infinity.
  for (Case c : {Case{0, 1}, Case{2, 3}, Case{3, 2}, Case{-1e30f, 1e30f}, Case{-3.4e38f, 3.4e38f}, Case{4, 4}}) {
    float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    for (int i = 0; i < 500; ++i) {
      float v = rng.Range(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
}

TEST(RandomTest, GeometricDrawsStayInTheirShapesWithoutABias) {
  Rng rng(3);
  struct Shape {
    const char* name;
    std::function<Vector3()> draw;
    float minLength, maxLength;
  };
  const Shape shapes[] = {
      {"insideUnitSphere", [&] { return rng.insideUnitSphere(); }, 0.0f, 1.0f},
      {"onUnitSphere", [&] { return rng.onUnitSphere(); }, 1.0f - 1e-5f, 1.0f + 1e-5f},
      {"insideUnitCircle", [&] { Vector2 p = rng.insideUnitCircle(); return Vector3(p.x, p.y, 0); }, 0.0f, 1.0f},
      {"rotationUniform", [&] { return rng.rotationUniform() * Vector3::forward(); }, 1.0f - 1e-5f, 1.0f + 1e-5f},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    Vector3 sum;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
      Vector3 p = shape.draw();
      ASSERT_GE(p.magnitude(), shape.minLength);
      ASSERT_LE(p.magnitude(), shape.maxLength);
      sum += p;
    }
    // The mean of 4000 independent unit vectors has a typical length of 1/sqrt(4000), about 0.016,
    // so 0.05 leaves room for chance.
    EXPECT_LT((sum / float(kDraws)).magnitude(), 0.05f);  // a lopsided sampler shows in its mean
  }
  Quaternion q = rng.rotationUniform();
  EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
}

// The same seed gives the same points whichever compiler built the game: the draws go to the
// axes in one fixed order, last axis first, not in the order a compiler evaluates arguments.
TEST(RandomTest, PointsTakeTheirDrawsInAFixedOrderOnEveryCompiler) {
  for (uint32_t seed : {1u, 2u, 3u, 40u}) {
    Rng circle(seed), sphere(seed), plain(seed);
    const Vector2 c = circle.insideUnitCircle();
    // Declarators in one statement are initialised left to right, so y takes the first draw and x
    // the second.
    const float cy = 2 * plain.value() - 1, cx = 2 * plain.value() - 1;
    // The prediction covers the first pair of draws, so a seed whose first pair lies outside the
    // circle is not compared.
    if (cx * cx + cy * cy <= 1) {
      EXPECT_EQ(c, (Vector2{cx, cy})) << seed;
    }
    Rng again(seed);
    const Vector3 s = sphere.insideUnitSphere();
    const float sz = 2 * again.value() - 1, sy = 2 * again.value() - 1, sx = 2 * again.value() - 1;
    if (sx * sx + sy * sy + sz * sz <= 1) {
      EXPECT_EQ(s, (Vector3{sx, sy, sz})) << seed;
    }
  }
}

}  // namespace
}  // namespace wb
