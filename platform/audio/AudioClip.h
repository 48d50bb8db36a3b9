#pragma once
// AudioClip: a mono sound in memory, made once (synthesised at start-up by AudioClips) and shared
// by every source that plays it. Immutable after construction, so sharing needs no care.

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace wb {

class AudioClip {
 public:
  // Samples outside [-1, 1] are clamped and non-finite ones become 0, so a clip never clips or
  // poisons the mix. frequency: samples per second, at least 1.
  AudioClip(std::string name, std::vector<float> samples, int frequency);

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }          // samples per second
  int samples() const { return int(data_.size()); }     // count
  float length() const { return float(data_.size()) / float(frequency_); }  // seconds
  std::span<const float> data() const { return data_; }
  // The sound at a fractional sample position, linearly interpolated; 0 outside the clip.
  float Sample(double position) const;

 private:
  std::string name_;
  std::vector<float> data_;
  int frequency_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace wb
