#pragma once
// AudioClips: the process-wide bank of clips by name. A clip is made from its recipe the first
// time it is asked for (or all at once by Prepare at start-up) and kept for the life of the
// program. The bank starts empty: the game's content registers its sounds by name.
// Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

namespace wb {

using AudioRecipe = std::function<Synth::Buffer()>;  // mono at Synth::kSampleRate

class AudioClips {
 public:
  // The clip of that name, made on first use; null (warned once per name) when nothing has it.
  static AudioClipRef Get(std::string_view name);
  static bool Has(std::string_view name);
  static std::vector<std::string> Names();  // sorted

  static void Register(std::string name, AudioRecipe recipe);  // replaces any clip or recipe of that name
  static void Add(AudioClipRef clip);                          // a ready clip under its own name
  static void Prepare();                                       // makes every registered clip now
};

}  // namespace wb
