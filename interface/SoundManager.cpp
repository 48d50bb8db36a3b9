/*
 * Picks clips and starts them, on a source the caller passes or on one the manager keeps per slot.
 * Requests meet in PlaySound, which checks the sound switch; KeepBeds runs every frame to start,
 * stop and level the two loops.
 */
#include "interface/SoundManager.h"

#include <algorithm>

#include "core/GameKeys.h"
#include "interface/GamePause.h"
#include "platform/Time.h"
#include "platform/Random.h"

namespace wb {

// An empty list gives an empty clip, which PlaySound ignores. The upper bound must be exclusive,
// or the index could run past the end.
AudioClipRef SoundManager::Pick(const std::vector<AudioClipRef>& clips) {
  if (clips.empty()) return {};
  return clips[size_t(Random::Range(0, int(clips.size())))];
}

void SoundManager::PlaySound(const AudioClipRef& A, AudioSource* AS) {
  if (GameKeys::instance && GameKeys::instance->GetSoundAllow() == 0) return;
  if (!A || !AS || AS->mute) return;
  AS->clip = A;
  AS->Play();
}

AudioSource* SoundManager::Own(Slot slot) {
  Ref<AudioSource>& source = own_[slot];
  if (!source) {
    // The names follow the order of Slot, so a new slot needs its name at the same position.
    static const char* const kNames[kSlots] = {"Jingle Source", "Crash Source", "Tap Source", "Music Source",
                                               "Ambience Source", "Head Shot Source"};
    GameObject* holder = GameObject::Create(kNames[slot]);
    holder->transform().SetParent(&transform(), false);
    source = &holder->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->spatialBlend = 0;
    // A tap answers a finger; at full level it would stand over the bow shot.
    if (slot == kTap) source->volume = 0.5f;
  }
  return source.get();
}

void SoundManager::KeepBeds() {
  const bool on = !GameKeys::instance || GameKeys::instance->GetSoundAllow() != 0;
  // A paused game (Escape, settings in play) sinks the loops under the menu and brings them
  // back on resume, gliding either way so neither cuts.
  const bool paused = GamePause::instance && GamePause::instance->paused();
  const float goal = paused ? kPausedBedLevel : 1.0f;
  const float glide = Time::unscaledDeltaTime() / kBedGlideSeconds;
  // The step is clamped at the goal. A 0.03 s frame moves the level by 0.1, so a pause takes it
  // through 0.9 and 0.8 and stops it at 0.25 on the eighth frame.
  bedLevel_ = goal > bedLevel_ ? std::min(goal, bedLevel_ + glide) : std::max(goal, bedLevel_ - glide);
  struct Bed { Slot slot; const AudioClipRef& clip; float volume; } const beds[] = {
      {kMusic, MusicBed, MusicVolume}, {kAmbience, FieldAmbience, AmbienceVolume}};
  for (const Bed& bed : beds) {
    if (!bed.clip) continue;
    AudioSource* source = Own(bed.slot);
    if (!on) {
      // PlaySound only refuses new starts, so a loop already running has to be stopped here.
      if (source->isPlaying()) source->Stop();
      continue;
    }
    // Set before the playing check, so the glide also reaches a running loop.
    source->volume = bed.volume * bedLevel_;
    if (source->isPlaying()) continue;
    source->loop = true;
    PlaySound(bed.clip, source);
  }
}

void SoundManager::PlayArrowDamageSound(int arrowindex, AudioSource* AS) {
  if (arrowindex < 0 || arrowindex >= int(ArrowSounds.size())) return;
  PlaySound(Pick(ArrowSounds[size_t(arrowindex)].sounds), AS);
}

}  // namespace wb
