#pragma once
// SoundManager: the bank of game sounds. Every sound is played through PlaySound on the audio
// source of the object that makes it, and only while the stored sound switch is on. A field that
// holds several clips plays one of them picked at random. The moments of a level (win, loss, the
// gate bursting) and interface taps play flat on sources of the manager's own; the music bed and
// the field ambience loop under everything while the sound switch is on and stop when it is off.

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
  AudioClipRef ThunderArrowBounceSound;
  std::vector<AudioClipRef> EnemyDieSound;
  std::vector<AudioClipRef> BossDieSound;
  std::vector<AudioClipRef> ExplosionSounds;
  AudioClipRef AchievementSound;
  std::vector<AudioClipRef> DoorHitSound;
  AudioClipRef ArcherDoorHitSound;
  AudioClipRef EnemyArcherShootSound;
  AudioClipRef EnemySpearThrowSound;
  AudioClipRef TrasureBoxOpenSound;
  AudioClipRef TrasureBoxHitSound;
  AudioClipRef TrasureBoxCoinsSound;
  std::vector<AudioClipRef> CoinHitSounds;
  std::vector<AudioClipRef> BuffaloBossSounds;
  std::vector<AudioClipRef> CatapultHitSounds;
  AudioClipRef CatapultDeathSound;
  AudioClipRef CatapultShootSound;
  AudioClipRef CatapultWeaponDoorHitSound;
  AudioClipRef LevelCompleteSound;
  AudioClipRef GameOverSound;
  AudioClipRef GateBurstSound;
  AudioClipRef ButtonTapSound;
  AudioClipRef HeadShotSound;
  AudioClipRef MusicBed;       // looped
  AudioClipRef FieldAmbience;  // looped
  float MusicVolume = 0.06f;
  float AmbienceVolume = 0.035f;
  static constexpr float kPausedBedLevel = 0.25f;  // of their levels, while the game is paused (-12 dB)
  static constexpr float kBedGlideSeconds = 0.3f;  // from full to silent; a duck takes a share of it

  void Awake() override { instance = this; }
  void Update() override { KeepBeds(); }

  // The one place where a clip starts: nothing with the sound switch off, without a clip or a
  // source, or on a muted source; otherwise the clip replaces what the source was playing.
  void PlaySound(const AudioClipRef& A, AudioSource* AS);
  void PlayArrowDamageSound(int arrowindex, AudioSource* AS);
  void PlayArrowShootSound(AudioSource* AS) { PlaySound(Pick(ArrowShootSounds), AS); }
  void PlayThunderArrowBounceSound(AudioSource* AS) { PlaySound(ThunderArrowBounceSound, AS); }
  void PlayEnemyDieSound(AudioSource* AS) { PlaySound(Pick(EnemyDieSound), AS); }
  void PlayBossDieSound(AudioSource* AS) { PlaySound(Pick(BossDieSound), AS); }
  void PlayExplosionSound(AudioSource* AS) { PlaySound(Pick(ExplosionSounds), AS); }
  void PlayAchievementSound(AudioSource* AS) { PlaySound(AchievementSound, AS); }
  void PlayDoorHitSound(AudioSource* AS) { PlaySound(Pick(DoorHitSound), AS); }
  void PlayArcherDoorHitSound(AudioSource* AS) { PlaySound(ArcherDoorHitSound, AS); }
  void PlayEnemyArcherShootSound(AudioSource* AS) { PlaySound(EnemyArcherShootSound, AS); }
  void PlayEnemySpearThrowSound(AudioSource* AS) { PlaySound(EnemySpearThrowSound, AS); }
  void PlayTrasureBoxOpenSound(AudioSource* AS) { PlaySound(TrasureBoxOpenSound, AS); }
  void PlayTrasureBoxHitSoundSound(AudioSource* AS) { PlaySound(TrasureBoxHitSound, AS); }
  void PlayTrasureBoxCoinsSound(AudioSource* AS) { PlaySound(TrasureBoxCoinsSound, AS); }
  void PlayCoinHitSounds(AudioSource* AS) { PlaySound(Pick(CoinHitSounds), AS); }
  void PlayBuffaloBossSounds(AudioSource* AS) { PlaySound(Pick(BuffaloBossSounds), AS); }
  void PlayCatapultHitSound(AudioSource* AS) { PlaySound(Pick(CatapultHitSounds), AS); }
  void PlayCatapultDeathSound(AudioSource* AS) { PlaySound(CatapultDeathSound, AS); }
  void PlayCatapultShootSound(AudioSource* AS) { PlaySound(CatapultShootSound, AS); }
  void PlayCatapultWeaponDoorHitSound(AudioSource* AS) { PlaySound(CatapultWeaponDoorHitSound, AS); }
  // Each on a source of its own, so the crash, the phrase after it and a tap never cut each other.
  void PlayLevelCompleteSound() { PlaySound(LevelCompleteSound, Own(kJingle)); }
  void PlayGameOverSound() { PlaySound(GameOverSound, Own(kJingle)); }
  void PlayGateBurstSound() { PlaySound(GateBurstSound, Own(kCrash)); }
  void PlayButtonTapSound() { PlaySound(ButtonTapSound, Own(kTap)); }
  // Flat, with the pop on screen, so the enemy's own sounds (the coin, its death) do not cut it.
  void PlayHeadShotSound() { PlaySound(HeadShotSound, Own(kHeadShot)); }
  // Starts the loops when the switch is on and they are silent, stops them when it is off, and
  // keeps them ducked while the game is paused.
  void KeepBeds();
  float bedLevel() const { return bedLevel_; }  // 1, or towards kPausedBedLevel while paused
  AudioSource* MusicSource() { return Own(kMusic); }
  AudioSource* AmbienceSource() { return Own(kAmbience); }

 private:
  enum Slot { kJingle, kCrash, kTap, kMusic, kAmbience, kHeadShot, kSlots };
  AudioSource* Own(Slot slot);  // flat, made on first use under the manager's object
  Ref<AudioSource> own_[kSlots];
  float bedLevel_ = 1;
  static AudioClipRef Pick(const std::vector<AudioClipRef>& clips);
};

}  // namespace wb
