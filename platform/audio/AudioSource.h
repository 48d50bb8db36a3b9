#pragma once
// AudioSource: plays clips at its object's place. Game sounds each go through the source of the
// object that makes them; Play replaces what the source was playing, PlayOneShot layers a clip on
// top. A muted source still plays (and is logged as muted) but is not heard. Disabling the source
// or its object stops its sounds; enabling it plays `clip` again when playOnAwake is set. The
// voices themselves live in AudioService.

#include "platform/Math.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace wb {

class AudioSource final : public Component {
  WB_COMPONENT(AudioSource)
 public:
  AudioClipRef clip;          // what Play plays; shared with the clip bank
  float volume = 1;           // 0–1
  float pitch = 1;            // playback speed, 0–8
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;    // plays `clip` each time it is enabled
  float spatialBlend = 0;     // 0 flat (interface, music), 1 fully positioned in the world
  float minDistance = 1;      // metres: full volume within
  float maxDistance = 500;    // metres: no further fade beyond

  void Play();                // `clip` from the start; nothing without a clip or while inactive
  void Stop();                // its clip and its one-shots
  void Pause();
  void UnPause();
  void PlayOneShot(AudioClipRef oneShot, float volumeScale = 1);
  bool isPlaying() const;
  float time() const;         // seconds into `clip`, 0 when it is not playing
  // A sound at a world point with no source (it cannot be stopped).
  static void PlayClipAtPoint(AudioClipRef clip, Vector3 position, float volume = 1);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace wb
