#pragma once
// AudioLimiter: keeps the master output under a ceiling without clipping it. It looks
// kLookaheadSeconds ahead (the output is delayed by that much): the gain glides down before a
// peak arrives so the peak passes at the ceiling, then recovers with an exponential release, so
// several sounds landing together duck the mix for a moment instead of being cut flat. Below the
// ceiling the sound passes untouched (only delayed). One per output stream; it keeps its state
// between buffers.

#include <span>
#include <vector>

namespace wb {

class AudioLimiter {
 public:
  static constexpr float kCeiling = 0.891f;           // -1 dBFS
  static constexpr float kLookaheadSeconds = 0.0015f;
  static constexpr float kReleaseSeconds = 0.15f;     // time constant of the recovery

  explicit AudioLimiter(int sampleRate = 48000);
  // Limits `frames` interleaved stereo frames of `io` in place.
  void Process(std::span<float> io, int frames);
  float gain() const { return gain_; }  // 1 when nothing is being held down

 private:
  int lookahead_;                  // frames
  float attack_, release_;         // per-frame smoothing coefficients
  std::vector<float> delay_;       // the last `lookahead_` stereo frames, a ring
  std::vector<float> need_;        // the gain each of those frames needs, a ring
  size_t at_ = 0;                  // ring position of the oldest frame
  float gain_ = 1;
};

}  // namespace wb
