#pragma once
// NullAudioDevice: headless output. Accepts nothing and plays nothing; voices still advance at
// the frame's pace so clip lengths and isPlaying behave as on a real device.

#include "platform/audio/AudioDevice.h"

namespace wb {

class NullAudioDevice final : public AudioDevice {
 public:
  bool Open(int rate, int) override {
    rate_ = rate > 0 ? rate : 48000;
    return true;
  }
  void Close() override {}
  int sampleRate() const override { return rate_; }
  int queuedFrames() const override { return 0; }
  void Queue(std::span<const float>) override {}
  bool audible() const override { return false; }

 private:
  int rate_ = 48000;
};

}  // namespace wb
