#include "interface/SoundManager.h"

#include "core/GameKeys.h"
#include "platform/Random.h"

namespace wb {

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
  struct Bed { Slot slot; const AudioClipRef& clip; float volume; } const beds[] = {
      {kMusic, MusicBed, MusicVolume}, {kAmbience, FieldAmbience, AmbienceVolume}};
  for (const Bed& bed : beds) {
    if (!bed.clip) continue;
    AudioSource* source = Own(bed.slot);
    if (!on) {
      if (source->isPlaying()) source->Stop();
      continue;
    }
    if (source->isPlaying()) continue;
    source->loop = true;
    source->volume = bed.volume;
    PlaySound(bed.clip, source);
  }
}

void SoundManager::PlayArrowDamageSound(int arrowindex, AudioSource* AS) {
  if (arrowindex < 0 || arrowindex >= int(ArrowSounds.size())) return;
  PlaySound(Pick(ArrowSounds[size_t(arrowindex)].sounds), AS);
}

}  // namespace wb
