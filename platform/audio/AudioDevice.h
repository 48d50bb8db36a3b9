#pragma once
// AudioDevice: where mixed sound goes. The desktop backend implements it over SDL's audio queue;
// headless runs use NullAudioDevice. The AudioService mixes on the main thread and only hands
// finished buffers over, so an implementation needs no locking of game state.

#include <span>

namespace wb {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual bool Open(int sampleRate, int channels) = 0;  // false: no sound here (the service goes silent)
  virtual void Close() = 0;
  virtual int sampleRate() const = 0;                   // frames per second, once open
  virtual int queuedFrames() const = 0;                 // handed over and not yet played
  virtual void Queue(std::span<const float> interleavedStereo) = 0;  // L R L R ..., each in [-1, 1]
  // False when nobody can hear it: the service then only moves voices along in time.
  virtual bool audible() const { return true; }
  // The app went to the background (true) or came back: the device stops playing and drops
  // what it holds, so no stale sound plays on return.
  virtual void SetPaused(bool) {}
};

}  // namespace wb
