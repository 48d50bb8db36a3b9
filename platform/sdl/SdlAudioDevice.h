#pragma once
// SdlAudioDevice: the AudioDevice on SDL's audio queue (float stereo). Open starts SDL's audio
// subsystem if nobody has; no driver or no device makes Open return false, and the AudioService
// then carries on silently. Queue keeps at most kMaxQueuedSeconds waiting, so a stalled frame
// never builds up a late backlog of sound.

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace wb {

class SdlAudioDevice final : public AudioDevice {
 public:
  static constexpr float kMaxQueuedSeconds = 0.5f;

  SdlAudioDevice() = default;
  ~SdlAudioDevice() override { Close(); }
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool Open(int sampleRate, int channels) override;  // false: no sound here (why() says why)
  void Close() override;
  int sampleRate() const override { return rate_; }
  int queuedFrames() const override;
  void Queue(std::span<const float> interleaved) override;
  void SetPaused(bool paused) override;
  bool paused() const { return paused_; }

  bool isOpen() const { return device_ != 0; }
  const std::string& why() const { return why_; }   // the last failure
  const std::string& driver() const { return driver_; }

 private:
  uint32_t device_ = 0;
  int rate_ = 0, channels_ = 0;
  bool ownsSubsystem_ = false, paused_ = false;
  std::string why_, driver_;
};

}  // namespace wb
