/*
 * Keeps one map from name to entry, where an entry holds a recipe, a finished clip or neither. Get
 * and Prepare both go through Make, which runs a recipe on first need and stores the result, so
 * later calls return the same shared clip. Register and Add overwrite the entry, while holders of
 * the earlier clip keep it alive through their own reference.
 */
#include "platform/audio/AudioClips.h"

#include <map>
#include <set>

#include "platform/Log.h"

namespace wb {

namespace {

struct Entry {
  AudioRecipe recipe;
  AudioClipRef clip;
};

struct Bank {
  std::map<std::string, Entry, std::less<>> entries;
  // Names Get has warned about, kept apart from entries so that a failed lookup adds no entry.
  std::set<std::string, std::less<>> warned;
};

Bank& TheBank() {
  static Bank bank;
  return bank;
}

AudioClipRef Make(const std::string& name, Entry& e) {
  if (!e.clip && e.recipe) {
    try {
      Synth::Buffer samples = e.recipe();
      Synth::Normalize(samples, 0.9f);
      e.clip = std::make_shared<AudioClip>(name, std::move(samples), Synth::kSampleRate);
    } catch (const std::exception& ex) {
      Log::Error("sound '" + name + "' could not be made: " + ex.what());
      e.recipe = nullptr;  // fails once, then reads as missing
    }
  }
  return e.clip;
}

}  // namespace

AudioClipRef AudioClips::Get(std::string_view name) {
  Bank& bank = TheBank();
  auto it = bank.entries.find(name);
  if (it != bank.entries.end())
    if (AudioClipRef clip = Make(it->first, it->second)) return clip;
  if (bank.warned.insert(std::string(name)).second) Log::Warning("no sound named '" + std::string(name) + "'");
  return nullptr;
}

bool AudioClips::Has(std::string_view name) {
  auto& entries = TheBank().entries;
  auto it = entries.find(name);
  return it != entries.end() && (it->second.clip || it->second.recipe);
}

std::vector<std::string> AudioClips::Names() {
  std::vector<std::string> out;
  for (const auto& [name, e] : TheBank().entries)
    if (e.clip || e.recipe) out.push_back(name);
  return out;
}

void AudioClips::Register(std::string name, AudioRecipe recipe) {
  Entry& e = TheBank().entries[std::move(name)];
  e.recipe = std::move(recipe);
  // Without this, Make would go on returning the earlier sound and not run the new recipe.
  e.clip = nullptr;
}

void AudioClips::Add(AudioClipRef clip) {
  if (!clip) return;
  Entry& e = TheBank().entries[clip->name()];
  e.recipe = nullptr;
  e.clip = std::move(clip);
}

void AudioClips::Prepare() {
  for (auto& [name, e] : TheBank().entries) Make(name, e);
}

}  // namespace wb
