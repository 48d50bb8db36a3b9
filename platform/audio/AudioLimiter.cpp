#include "platform/audio/AudioLimiter.h"

#include <algorithm>
#include <cmath>

namespace wb {

AudioLimiter::AudioLimiter(int sampleRate) {
  const float rate = float(std::max(1, sampleRate));
  lookahead_ = std::max(1, int(kLookaheadSeconds * rate));
  // The glide down covers about five time constants within the lookahead, so a peak meets a
  // gain within 1 % of what it needs; the hard stop at the ceiling takes the rest.
  attack_ = 1 - std::exp(-5.0f / float(lookahead_));
  release_ = 1 - std::exp(-1.0f / (kReleaseSeconds * rate));
  delay_.assign(size_t(2 * lookahead_), 0.0f);
  need_.assign(size_t(lookahead_), 1.0f);
}

void AudioLimiter::Process(std::span<float> io, int frames) {
  frames = std::clamp(frames, 0, int(io.size() / 2));
  const size_t n = size_t(lookahead_);
  for (int i = 0; i < frames; ++i) {
    float l = io[size_t(2 * i)], r = io[size_t(2 * i + 1)];
    if (!std::isfinite(l)) l = 0;
    if (!std::isfinite(r)) r = 0;
    const float peak = std::max(std::fabs(l), std::fabs(r));
    const float need = peak > kCeiling ? kCeiling / peak : 1.0f;
    // What the frames in the window need, the one leaving now included.
    const float target = std::min(need, *std::min_element(need_.begin(), need_.end()));
    // Swap the new frame in for the oldest, which leaves now.
    const float outL = delay_[2 * at_], outR = delay_[2 * at_ + 1];
    delay_[2 * at_] = l;
    delay_[2 * at_ + 1] = r;
    need_[at_] = need;
    at_ = (at_ + 1) % n;
    gain_ += (target - gain_) * (target < gain_ ? attack_ : release_);
    io[size_t(2 * i)] = std::clamp(outL * gain_, -kCeiling, kCeiling);
    io[size_t(2 * i + 1)] = std::clamp(outR * gain_, -kCeiling, kCeiling);
  }
}

}  // namespace wb
