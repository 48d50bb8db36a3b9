/*
 * Cleans the samples once at construction, then reads between two samples by blending them; after
 * the last sample it blends toward silence.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace wb {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), frequency_(std::max(1, frequency)) {
  for (float& s : data_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

float AudioClip::Sample(double position) const {
  // Written as a negation so that NaN also reads as silence.
  if (!(position >= 0)) return 0;
  size_t i = size_t(position);
  if (i >= data_.size()) return 0;
  float next = i + 1 < data_.size() ? data_[i + 1] : 0.0f;
  float t = float(position - double(i));
  return data_[i] + (next - data_[i]) * t;
}

}  // namespace wb
