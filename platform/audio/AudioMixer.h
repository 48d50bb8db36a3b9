#pragma once
// AudioMixer: turns playing voices into a stereo buffer. A voice's gain is its volume times the
// master volume, faded with distance for positioned (3D) voices: full within minDistance, then
// minDistance / distance, held at its maxDistance value beyond that. Positioned voices are panned
// by the side of the listener they are on. The sum passes through the output's limiter when one
// is given (AudioLimiter: never above -1 dBFS, no hard clip) and is then clamped to [-1, 1].

#include <cstdint>
#include <span>

#include "platform/Math.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLimiter.h"
#include "platform/scene/Object.h"

namespace wb {

struct AudioVoice {
  AudioClipRef clip;
  ObjectId source;            // the AudioSource that plays it; null for a sound at a point
  Vector3 position;           // world
  double cursor = 0;          // position in the clip, in clip samples
  float volume = 1;           // 0–1, the source's volume times volumeScale
  float volumeScale = 1;      // PlayOneShot's scale
  float pitch = 1;            // playback speed
  float spatialBlend = 0;     // 0 flat, 1 positioned
  float minDistance = 1;      // metres
  float maxDistance = 500;    // metres
  bool loop = false;
  bool mute = false;          // plays on without being heard
  bool paused = false;
  bool oneShot = false;       // PlayOneShot: Play on the same source leaves it alone
  bool finished = false;      // reached the end of a clip that does not loop
};

struct ListenerPose {
  Vector3 position;
  Vector3 right = Vector3::right();  // unit
};

class AudioMixer {
 public:
  static float Attenuation(float distance, float minDistance, float maxDistance);
  // Left and right gains of a voice heard from the listener (master volume not included).
  static void Gains(const AudioVoice& voice, const ListenerPose& listener, float& left, float& right);
  // Adds `frames` stereo frames of the voices into `out` (interleaved, 2 · frames floats, which
  // it first clears), advancing each cursor; a voice that ran off its clip is marked finished.
  static void Mix(std::span<AudioVoice> voices, const ListenerPose& listener, int deviceRate, float masterVolume,
                  std::span<float> out, int frames, AudioLimiter* limiter = nullptr);
  // Moves a voice on by `frames` device frames without producing sound (nobody can hear it).
  static void Advance(AudioVoice& voice, int frames, int deviceRate);
};

}  // namespace wb
