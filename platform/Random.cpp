#include "platform/Random.h"

#include <cmath>

namespace wb {

Rng::Rng(uint64_t seed, uint64_t stream) { Seed(seed, stream); }

void Rng::Seed(uint64_t seed, uint64_t stream) {
  state_ = 0;
  inc_ = (stream << 1u) | 1u;
  NextUInt();
  state_ += seed;
  NextUInt();
}

uint32_t Rng::NextUInt() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
  auto rot = uint32_t(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Rng::Range(int min, int max) {
  if (max <= min) return min;
  auto bound = uint32_t(int64_t(max) - int64_t(min));
  // Draws below 2^32 mod bound would favour the low residues; skip them.
  uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    uint32_t r = NextUInt();
    if (r >= threshold) return int(int64_t(min) + int64_t(r % bound));
  }
}

float Rng::UnitFloat(uint32_t bits) { return float(bits >> 8) / 16777215.0f; }

float Rng::value() { return UnitFloat(NextUInt()); }

float Rng::Range(float min, float max) {
  float t = value();
  // In double so that no span overflows; the clamp absorbs the final rounding.
  auto r = float(double(min) + (double(max) - double(min)) * double(t));
  return min <= max ? Mathf::Clamp(r, min, max) : Mathf::Clamp(r, max, min);
}

// The draws are taken one statement at a time: a constructor's arguments are evaluated in an
// order each compiler picks (GCC from the last, clang from the first), so the same seed would
// give another game on a clang build. Last axis first is the order seeded runs have always had.
Vector3 Rng::insideUnitSphere() {
  for (;;) {
    const float z = 2.0f * value() - 1.0f;
    const float y = 2.0f * value() - 1.0f;
    const float x = 2.0f * value() - 1.0f;
    Vector3 p{x, y, z};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector2 Rng::insideUnitCircle() {
  for (;;) {
    const float y = 2.0f * value() - 1.0f;
    const float x = 2.0f * value() - 1.0f;
    Vector2 p{x, y};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Rng::onUnitSphere() {
  // Marsaglia (1972): a point in the unit disc lifted onto the sphere, no trigonometry.
  for (;;) {
    float u = 2.0f * value() - 1.0f, v = 2.0f * value() - 1.0f;
    float s = u * u + v * v;
    if (s >= 1.0f) continue;
    float k = 2.0f * std::sqrt(1.0f - s);
    return {u * k, v * k, 1.0f - 2.0f * s};
  }
}

Quaternion Rng::rotationUniform() {
  // Marsaglia's uniform point on the 4-sphere from two points in the unit disc.
  float x1, y1, s1, x2, y2, s2;
  do {
    x1 = 2.0f * value() - 1.0f;
    y1 = 2.0f * value() - 1.0f;
    s1 = x1 * x1 + y1 * y1;
  } while (s1 >= 1.0f);
  do {
    x2 = 2.0f * value() - 1.0f;
    y2 = 2.0f * value() - 1.0f;
    s2 = x2 * x2 + y2 * y2;
  } while (s2 >= 1.0f || s2 == 0.0f);
  float f = std::sqrt((1.0f - s1) / s2);
  return {x1, y1, x2 * f, y2 * f};
}

namespace {
constexpr uint64_t kCosmeticStream = 1013;  // any stream but the default one
}  // namespace

Rng& Random::Global() {
  static Rng global(0);
  return global;
}

Rng& Random::Cosmetic() {
  static Rng cosmetic(0, kCosmeticStream);
  return cosmetic;
}

void Random::InitState(int seed) {
  Global().Seed(uint32_t(seed));
  Cosmetic().Seed(uint32_t(seed), kCosmeticStream);
}
int Random::Range(int min, int max) { return Global().Range(min, max); }
float Random::Range(float min, float max) { return Global().Range(min, max); }
float Random::value() { return Global().value(); }
Vector3 Random::insideUnitSphere() { return Global().insideUnitSphere(); }
Vector3 Random::onUnitSphere() { return Global().onUnitSphere(); }
Vector2 Random::insideUnitCircle() { return Global().insideUnitCircle(); }
Quaternion Random::rotationUniform() { return Global().rotationUniform(); }

}  // namespace wb
