#pragma once
// Random numbers that repeat everywhere. Rng is PCG32 (M. O'Neill's pcg32: a 64-bit LCG with the
// XSH-RR 32-bit output), written out here rather than taken from <random>, whose distributions
// differ between standard libraries, so one seed gives the same integer stream on every platform
// and compiler. Floats come from that stream through plain IEEE arithmetic and sqrt only (no
// sin/cos, whose last bits vary between C libraries), so they repeat wherever float arithmetic is
// not contracted into fused multiply-adds.
//
// Random is the process-wide stream the game draws from (main thread only). It starts as if
// InitState(0) had been called; the app seeds it (--seed, or the clock). Code that wants a stream
// of its own, unaffected by everyone else's draws, keeps an Rng. Looks that are not gameplay (coins
// flying to the counter, a shake's jitter) draw from Cosmetic(), so whether or not they play, a
// seeded run's gameplay draws stay the same.

#include <cstdint>

#include "platform/Math.h"

namespace wb {

class Rng {
 public:
  static constexpr uint64_t kDefaultStream = 54;  // any value; streams never overlap

  explicit Rng(uint64_t seed = 0, uint64_t stream = kDefaultStream);
  void Seed(uint64_t seed, uint64_t stream = kDefaultStream);  // as pcg32_srandom_r(seed, stream)

  uint32_t NextUInt();              // 32 uniform bits
  int Range(int min, int max);      // [min, max), unbiased; min when max <= min
  float Range(float min, float max);  // [min, max], both ends reachable; reversed bounds allowed
  float value();                    // [0, 1], both ends reachable, 2^24 steps
  Vector3 insideUnitSphere();       // uniform in the ball of radius 1
  Vector3 onUnitSphere();           // uniform on the sphere, magnitude 1
  Vector2 insideUnitCircle();       // uniform in the disc of radius 1
  Quaternion rotationUniform();     // uniform over all rotations, unit length

  static float UnitFloat(uint32_t bits);  // the top 24 bits over 2^24 - 1: 0 -> 0, all ones -> 1

 private:
  uint64_t state_ = 0, inc_ = 1;
};

class Random {
 public:
  static void InitState(int seed);  // restarts the global stream: the same seed, the same draws
  static int Range(int min, int max);      // [min, max); min when max <= min
  static float Range(float min, float max);  // [min, max]
  static float value();                    // [0, 1]
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();
  static Quaternion rotationUniform();
  static Rng& Global();                    // the stream behind all of the above
  static Rng& Cosmetic();                  // for looks only; InitState reseeds it too
};

}  // namespace wb
