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

void SoundManager::PlayArrowDamageSound(int arrowindex, AudioSource* AS) {
  if (arrowindex < 0 || arrowindex >= int(ArrowSounds.size())) return;
  PlaySound(Pick(ArrowSounds[size_t(arrowindex)].sounds), AS);
}

}  // namespace wb
