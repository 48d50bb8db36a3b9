#pragma once
// Synth: a small toolkit for making the game's sound effects from recipes instead of shipping
// recordings. Buffers are mono floats at kSampleRate; every step is deterministic, so a recipe
// sounds the same on every run and platform. A recipe chains these, e.g. a bow shot:
//   auto b = Synth::Sweep(Synth::Wave::Triangle, 220, 110, 0.18f);
//   Synth::Decay(b, 0.06f);
//   b = Synth::Mix(b, Synth::HighPass(Synth::Noise(0.1f), 2000), 0.3f);

#include <cstdint>
#include <vector>

namespace wb {

class Synth {
 public:
  static constexpr int kSampleRate = 22050;  // plenty for effects; the mixer resamples
  using Buffer = std::vector<float>;
  enum class Wave { Sine, Square, Triangle, Saw, Noise };  // Noise: a new random level each period

  // ---- sources ----
  static Buffer Silence(float seconds);
  static Buffer Tone(Wave wave, float hz, float seconds, float amplitude = 1);
  static Buffer Sweep(Wave wave, float fromHz, float toHz, float seconds, float amplitude = 1);  // exponential glide
  static Buffer Noise(float seconds, float amplitude = 1, uint64_t seed = 1);                    // white

  // ---- shaping (in place, and returned for chaining) ----
  // Attack up to 1, decay down to the sustain level, release to 0 over the last seconds.
  static Buffer& Envelope(Buffer& b, float attack, float decay, float sustain, float release);
  static Buffer& Decay(Buffer& b, float timeConstantSeconds);  // exponential fade from the start
  static Buffer& LowPass(Buffer& b, float cutoffHz);           // one pole
  static Buffer&& LowPass(Buffer&& b, float cutoffHz) { return std::move(LowPass(b, cutoffHz)); }
  static Buffer& HighPass(Buffer& b, float cutoffHz);
  static Buffer&& HighPass(Buffer&& b, float cutoffHz) { return std::move(HighPass(b, cutoffHz)); }
  static Buffer& Gain(Buffer& b, float gain);
  static Buffer& Normalize(Buffer& b, float peak = 0.9f);      // loudest sample to ±peak; silence stays silent

  // ---- combining ----
  // a with b added at gainB from offsetSeconds on; as long as the longer of the two.
  static Buffer Mix(const Buffer& a, const Buffer& b, float gainB = 1, float offsetSeconds = 0);
  static Buffer Concat(const Buffer& a, const Buffer& b);

  static int Frames(float seconds);  // samples in that many seconds, >= 0
};

}  // namespace wb
