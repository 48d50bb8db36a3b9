/*
 * Plays interleaved float samples through SDL's audio queue. Open starts the subsystem if needed,
 * opens the device and sets it playing; Queue then pushes samples until Close releases both. While
 * device_ is 0, queueing does nothing.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

namespace wb {

bool SdlAudioDevice::Open(int sampleRate, int channels) {
  Close();
  if (sampleRate <= 0 || channels <= 0) {
    why_ = "no sample rate or channels";
    return false;
  }
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why_ = std::string("no audio driver: ") + SDL_GetError();
      return false;
    }
    // Close shuts the subsystem down just when this object started it.
    ownsSubsystem_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = Uint8(channels);
  want.samples = 1024;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    why_ = std::string("no audio device: ") + SDL_GetError();
    Close();
    return false;
  }
  rate_ = sampleRate;
  channels_ = channels;
  if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
  // SDL opens devices paused, so without this call the queue would not play.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::Close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ownsSubsystem_ = false;
}

int SdlAudioDevice::queuedFrames() const {
  if (device_ == 0 || channels_ <= 0) return 0;
  // Bytes to frames: 4096 bytes of stereo are 4096 / (4 · 2) = 512 frames.
  return int(SDL_GetQueuedAudioSize(device_) / (sizeof(float) * unsigned(channels_)));
}

void SdlAudioDevice::Queue(std::span<const float> interleaved) {
  if (device_ == 0 || interleaved.empty()) return;
  // Past the limit the whole backlog goes, not just the excess: at 48000 Hz, once more than 24000
  // frames wait.
  if (queuedFrames() > int(kMaxQueuedSeconds * float(rate_))) SDL_ClearQueuedAudio(device_);
  if (SDL_QueueAudio(device_, interleaved.data(), Uint32(interleaved.size_bytes())) != 0) why_ = SDL_GetError();
}

void SdlAudioDevice::SetPaused(bool paused) {
  paused_ = paused;
  if (device_ == 0) return;
  SDL_PauseAudioDevice(device_, paused ? 1 : 0);
  // Sound left in the queue would otherwise be heard late, after resuming.
  if (paused) SDL_ClearQueuedAudio(device_);
}

}  // namespace wb
