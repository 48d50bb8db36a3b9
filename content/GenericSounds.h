#pragma once
// GenericSounds: the game's plain effect sounds, synthesised by recipe and registered with the
// clip bank by name: shoot, hit, explosion, coin, door_hit, die, boss_die, achievement, bounce,
// thunder, whoosh, chest_open, splash, click. SoundBanks adds the varied clip sets the
// SoundManager plays; these are the single ones. Register replaces what was there and may be
// called again.

namespace wb {

class GenericSounds {
 public:
  static void Register();
};

}  // namespace wb
