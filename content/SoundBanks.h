#pragma once
// SoundBanks: the game's sound effects, one bank per SoundManager field, each bank a few
// variants made from procedural recipes (no recordings ship with the game). A bank's clips are
// named "<bank>_<n>", n from 1, in the clip bank (AudioClips); the SoundManager picks one at
// random. Register adds the recipes (the clips are synthesised on first use, or all at once by
// AudioClips::Prepare at start-up); it is idempotent and Clips calls it when needed.

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace wb {

class SoundManager;

struct SoundBankInfo {
  std::string name;  // e.g. "arrow_hit_fire"
  int variants = 1;  // clips "<name>_1" .. "<name>_<variants>"
};

class SoundBanks {
 public:
  // Arrow hits by arrow kind index (0 normal, 1 fire, 2 nuke, 3 thunder, 4 flurry, 5 axe, 6 poison).
  static constexpr const char* kArrowHit[] = {"arrow_hit_normal",  "arrow_hit_fire", "arrow_hit_nuke",
                                              "arrow_hit_thunder", "arrow_hit_flurry", "arrow_hit_axe",
                                              "arrow_hit_poison"};

  static void Register();
  static const std::vector<SoundBankInfo>& Banks();       // every bank, in a fixed order
  static std::vector<AudioClipRef> Clips(std::string_view bank);  // its clips; empty for an unknown bank
  static std::string ClipName(std::string_view bank, int variant);  // variant from 1
  static void FillSoundManager(SoundManager& sounds);  // every field from its bank
};

}  // namespace wb
