/*
 * Makes sound effects as plain sample buffers: sources fill a buffer, shaping steps change it in
 * place, and Mix and Concat build new ones. Tone and Sweep both run through Oscillate, which adds
 * up phase sample by sample, so a gliding pitch has no jumps in the wave. Lengths in seconds go
 * through Frames, which turns unusable values into an empty buffer. The random streams start from
 * fixed or given seeds, so a recipe repeats exactly.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "platform/Math.h"
#include "platform/Random.h"

namespace wb {

namespace {
constexpr float kTwoPi = 2 * Mathf::PI;

// Oscillator over a phase in cycles; `level` holds the noise wave's current value.
float Wave(Synth::Wave w, double phase, float& level, bool wrapped, Rng& rng) {
  float p = float(phase - std::floor(phase));
  switch (w) {
    case Synth::Wave::Sine: return std::sin(kTwoPi * p);
    case Synth::Wave::Square: return p < 0.5f ? 1.0f : -1.0f;
    case Synth::Wave::Triangle: return 1.0f - 4.0f * std::fabs(p - 0.5f);
    case Synth::Wave::Saw: return 2.0f * p - 1.0f;
    case Synth::Wave::Noise:
      if (wrapped) level = rng.Range(-1.0f, 1.0f);
      return level;
  }
  return 0;
}

Synth::Buffer Oscillate(Synth::Wave w, float fromHz, float toHz, float seconds, float amplitude) {
  Synth::Buffer b(size_t(Synth::Frames(seconds)));
  Rng rng(7);
  double phase = 0;
  float level = 0;
  // The exponential glide needs a ratio of two positive pitches; other cases fall back to a
  // straight line. From 220 to 110 Hz the halfway pitch is 220 * 0.5^0.5, about 155.6 Hz.
  const bool glide = fromHz > 0 && toHz > 0 && fromHz != toHz;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = b.size() > 1 ? float(i) / float(b.size() - 1) : 0.0f;
    float hz = glide ? fromHz * std::pow(toHz / fromHz, t) : Mathf::LerpUnclamped(fromHz, toHz, t);
    double before = phase;
    phase += double(std::max(0.0f, hz)) / Synth::kSampleRate;
    // Counting the first sample as a wrap gives the noise wave a random level at once instead of a
    // silent first period.
    bool wrapped = i == 0 || std::floor(phase) != std::floor(before);
    b[i] = amplitude * Wave(w, phase, level, wrapped, rng);
  }
  return b;
}
}  // namespace

int Synth::Frames(float seconds) {
  return std::isfinite(seconds) && seconds > 0 ? int(std::lround(double(seconds) * kSampleRate)) : 0;
}

Synth::Buffer Synth::Silence(float seconds) { return Buffer(size_t(Frames(seconds)), 0.0f); }
Synth::Buffer Synth::Tone(Wave w, float hz, float seconds, float amplitude) { return Oscillate(w, hz, hz, seconds, amplitude); }
Synth::Buffer Synth::Sweep(Wave w, float fromHz, float toHz, float seconds, float amplitude) {
  return Oscillate(w, fromHz, toHz, seconds, amplitude);
}

Synth::Buffer Synth::Noise(float seconds, float amplitude, uint64_t seed) {
  Buffer b(size_t(Frames(seconds)));
  Rng rng(seed);
  for (float& s : b) s = amplitude * rng.Range(-1.0f, 1.0f);
  return b;
}

Synth::Buffer& Synth::Envelope(Buffer& b, float attack, float decay, float sustain, float release) {
  const float n = float(b.size());
  const float a = float(Frames(attack)), d = float(Frames(decay)), r = float(Frames(release));
  for (size_t i = 0; i < b.size(); ++i) {
    float x = float(i), g;
    // An attack or decay of zero length makes its test false, so neither division by zero is
    // reached.
    if (x < a) g = x / a;
    else if (x < a + d) g = 1 + (sustain - 1) * (x - a) / d;
    else g = sustain;
    // With 100 samples and a release of 20, sample 90 is scaled by (100 - 90) / 20 = 0.5, on top
    // of the attack, decay or sustain gain.
    if (r > 0 && x > n - r) g *= std::max(0.0f, (n - x) / r);
    b[i] *= g;
  }
  return b;
}

Synth::Buffer& Synth::Decay(Buffer& b, float tau) {
  if (!(tau > 0)) return b;
  const float k = std::exp(-1.0f / (tau * kSampleRate));
  float g = 1;
  for (float& s : b) {
    s *= g;
    g *= k;
  }
  return b;
}

Synth::Buffer& Synth::LowPass(Buffer& b, float cutoffHz) {
  // A cutoff of 0 or less gives alpha 0, so the output is silence and HighPass, which subtracts
  // it, leaves its buffer unchanged.
  const float alpha = 1 - std::exp(-kTwoPi * std::max(0.0f, cutoffHz) / kSampleRate);
  float y = 0;
  for (float& s : b) s = y += alpha * (s - y);
  return b;
}

Synth::Buffer& Synth::HighPass(Buffer& b, float cutoffHz) {
  Buffer low = b;
  LowPass(low, cutoffHz);
  for (size_t i = 0; i < b.size(); ++i) b[i] -= low[i];
  return b;
}

Synth::Buffer& Synth::Gain(Buffer& b, float gain) {
  for (float& s : b) s *= gain;
  return b;
}

Synth::Buffer& Synth::Normalize(Buffer& b, float peak) {
  float m = 0;
  // A NaN or infinite sample is left out of the peak, so it cannot spoil the gain for the others.
  for (float s : b)
    if (std::isfinite(s)) m = std::max(m, std::fabs(s));
  if (m > 1e-9f) Gain(b, peak / m);
  return b;
}

Synth::Buffer Synth::Mix(const Buffer& a, const Buffer& b, float gainB, float offsetSeconds) {
  const size_t off = size_t(Frames(offsetSeconds));
  Buffer out(std::max(a.size(), off + b.size()), 0.0f);
  std::copy(a.begin(), a.end(), out.begin());
  for (size_t i = 0; i < b.size(); ++i) out[off + i] += gainB * b[i];
  return out;
}

Synth::Buffer Synth::Concat(const Buffer& a, const Buffer& b) {
  Buffer out = a;
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

}  // namespace wb
