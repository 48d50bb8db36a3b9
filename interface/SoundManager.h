#pragma once
// SoundManager: the bank of game sounds. Every sound is played through PlaySound on the audio
// source of the object that makes it, and only while the stored sound switch is on. A field that
// holds several clips plays one of them picked at random. For now it holds the sounds of the
// enemies and the arrows that strike them; the other sounds join as their makers arrive.

#include <vector>

#include "platform/Audio.h"
#include "platform/Scene.h"

namespace wb {

class SoundManager : public Component {
  WB_COMPONENT(SoundManager)
 public:
  struct ArrowSoundsList {
    std::vector<AudioClipRef> sounds;
  };

  static inline Ref<SoundManager> instance;

  std::vector<ArrowSoundsList> ArrowSounds;  // per arrow kind
  std::vector<AudioClipRef> ArrowShootSounds;
  std::vector<AudioClipRef> EnemyDieSound;
  std::vector<AudioClipRef> BossDieSound;
  std::vector<AudioClipRef> BuffaloBossSounds;
  std::vector<AudioClipRef> CatapultHitSounds;
  std::vector<AudioClipRef> DoorHitSound;
  std::vector<AudioClipRef> ArcherDoorHitSound;
  std::vector<AudioClipRef> CatapultWeaponDoorHitSound;

  void Awake() override { instance = this; }

  // The one place where a clip starts: nothing with the sound switch off, without a clip or a
  // source, or on a muted source; otherwise the clip replaces what the source was playing.
  void PlaySound(const AudioClipRef& A, AudioSource* AS);
  void PlayArrowDamageSound(int arrowindex, AudioSource* AS);
  void PlayArrowShootSound(AudioSource* AS) { PlaySound(Pick(ArrowShootSounds), AS); }
  void PlayEnemyDieSound(AudioSource* AS) { PlaySound(Pick(EnemyDieSound), AS); }
  void PlayBossDieSound(AudioSource* AS) { PlaySound(Pick(BossDieSound), AS); }
  void PlayBuffaloBossSounds(AudioSource* AS) { PlaySound(Pick(BuffaloBossSounds), AS); }
  void PlayCatapultHitSound(AudioSource* AS) { PlaySound(Pick(CatapultHitSounds), AS); }
  void PlayDoorHitSound(AudioSource* AS) { PlaySound(Pick(DoorHitSound), AS); }
  void PlayArcherDoorHitSound(AudioSource* AS) { PlaySound(Pick(ArcherDoorHitSound), AS); }
  void PlayCatapultWeaponDoorHitSound(AudioSource* AS) { PlaySound(Pick(CatapultWeaponDoorHitSound), AS); }

 private:
  static AudioClipRef Pick(const std::vector<AudioClipRef>& clips);
};

}  // namespace wb
