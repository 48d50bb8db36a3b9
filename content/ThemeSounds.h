#pragma once
// ThemeSounds: the recipes for the moments of a level — the win fanfare, the losing phrase, the
// gate's crash, the interface tap — and for the two loops under play: a music bed and the field's
// wind and birds. The loops are longer than a bank clip, so they are registered here under their
// own names; the short ones join the banks (SoundBanks). The loops' volumes are chosen so that the
// two beds together stay under the headroom a full-level clip leaves (clips peak at 0.9).

#include "platform/audio/Synth.h"

namespace wb {

class ThemeSounds {
 public:
  static constexpr const char* kMusicClip = "music_bed";
  static constexpr const char* kAmbienceClip = "field_ambience";
  static constexpr float kMusicVolume = 0.06f;     // the source volume each bed plays at
  static constexpr float kAmbienceVolume = 0.035f;
  static constexpr float kMusicSeconds = 9.6f;     // 4 bars at 100 beats a minute
  static constexpr float kAmbienceSeconds = 12.0f;

  static Synth::Buffer LevelComplete();
  static Synth::Buffer GameOver();
  static Synth::Buffer GateBurst();
  static Synth::Buffer Tap();
  static Synth::Buffer MusicBed();       // loops seamlessly: its last sample leads into its first
  static Synth::Buffer FieldAmbience();  // likewise

  static void Register();  // the two loops, in the clip bank; idempotent
};

}  // namespace wb
