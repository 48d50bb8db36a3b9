/*
 * Checks that the sound calls start clips from the right bank, and that the sound and vibration
 * switches hold them back. The fixture builds a small live scene: preferences first, then the
 * keys, then a sound manager filled from the banks, and one audio source for the tests to inspect.
 * A test calls the manager and reads the result from the clip left on the source or from the
 * service's play count. No frame is run, so each effect has to be there as soon as the call
 * returns.
 */
#include <gtest/gtest.h>

#include "content/SoundBanks.h"
#include "core/GameKeys.h"
#include "interface/My_Vibration.h"
#include "interface/SoundManager.h"
#include "platform/Audio.h"
#include "platform/Services.h"
#include "platform/Storage.h"

using namespace wb;

namespace {
struct SoundManagerTest : ::testing::Test {
  Runtime rt;
  PrefsStore store;
  // Borrowed pointers to components on objects the fixture creates; the tests do not delete them.
  GameKeys* keys = nullptr;
  SoundManager* sounds = nullptr;
  AudioSource* source = nullptr;

  SoundManagerTest() {
    PrefsStore::SetCurrent(&store);
    keys = &GameObject::Create("GameKeys")->AddComponent<GameKeys>();
    sounds = &GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    SoundBanks::FillSoundManager(*sounds);
    source = &GameObject::Create("Source")->AddComponent<AudioSource>();
  }
  // The current store points at a member, so it is cleared here, before the members are destroyed.
  // Members go in reverse order, store before rt, so the runtime shuts down with no current store
  // set.
  ~SoundManagerTest() override { PrefsStore::SetCurrent(nullptr); }

  int Played() const { return AudioService::Get().playCount(); }
};
}  // namespace

// Every sound the game makes goes through one Play… call; each must have its clip set.
TEST_F(SoundManagerTest, EveryPlayCallStartsAClipOfItsOwnBank) {
  using Play = void (*)(SoundManager&, AudioSource*);
  // The lambdas capture nothing, which lets them convert to the plain function pointer type Play.
  struct Case { const char* bank; Play play; } const cases[] = {
      {"arrow_shoot", [](SoundManager& s, AudioSource* a) { s.PlayArrowShootSound(a); }},
      {"thunder_bounce", [](SoundManager& s, AudioSource* a) { s.PlayThunderArrowBounceSound(a); }},
      {"enemy_die", [](SoundManager& s, AudioSource* a) { s.PlayEnemyDieSound(a); }},
      {"boss_die", [](SoundManager& s, AudioSource* a) { s.PlayBossDieSound(a); }},
      {"explosion", [](SoundManager& s, AudioSource* a) { s.PlayExplosionSound(a); }},
      {"achievement", [](SoundManager& s, AudioSource* a) { s.PlayAchievementSound(a); }},
      {"door_hit", [](SoundManager& s, AudioSource* a) { s.PlayDoorHitSound(a); }},
      {"archer_door_hit", [](SoundManager& s, AudioSource* a) { s.PlayArcherDoorHitSound(a); }},
      {"enemy_archer_shoot", [](SoundManager& s, AudioSource* a) { s.PlayEnemyArcherShootSound(a); }},
      {"enemy_spear_throw", [](SoundManager& s, AudioSource* a) { s.PlayEnemySpearThrowSound(a); }},
      {"treasure_open", [](SoundManager& s, AudioSource* a) { s.PlayTrasureBoxOpenSound(a); }},
      {"treasure_hit", [](SoundManager& s, AudioSource* a) { s.PlayTrasureBoxHitSoundSound(a); }},
      {"treasure_coins", [](SoundManager& s, AudioSource* a) { s.PlayTrasureBoxCoinsSound(a); }},
      {"coin_hit", [](SoundManager& s, AudioSource* a) { s.PlayCoinHitSounds(a); }},
      {"buffalo_boss", [](SoundManager& s, AudioSource* a) { s.PlayBuffaloBossSounds(a); }},
      {"catapult_hit", [](SoundManager& s, AudioSource* a) { s.PlayCatapultHitSound(a); }},
      {"catapult_death", [](SoundManager& s, AudioSource* a) { s.PlayCatapultDeathSound(a); }},
      {"catapult_shoot", [](SoundManager& s, AudioSource* a) { s.PlayCatapultShootSound(a); }},
      {"catapult_weapon_door_hit", [](SoundManager& s, AudioSource* a) { s.PlayCatapultWeaponDoorHitSound(a); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bank);
    // Cleared before each call, so a clip left by the previous case cannot pass for this one's.
    source->clip = {};
    c.play(*sounds, source);
    ASSERT_TRUE(source->clip);
    // Searching back from position 0 can match only at the start, so "archer_door_hit_1" would not
    // count as a "door_hit" clip.
    EXPECT_EQ(source->clip->name().rfind(std::string(c.bank) + "_", 0), 0u) << source->clip->name();
  }
  // The loop below indexes both lists with the same kind, so unequal sizes must end the test
  // before it reads past the shorter one.
  ASSERT_EQ(sounds->ArrowSounds.size(), std::size(SoundBanks::kArrowHit));
  for (int kind = 0; kind < int(sounds->ArrowSounds.size()); ++kind) {
    source->clip = {};
    sounds->PlayArrowDamageSound(kind, source);
    ASSERT_TRUE(source->clip) << kind;
    EXPECT_EQ(source->clip->name().rfind(std::string(SoundBanks::kArrowHit[kind]) + "_", 0), 0u);
  }
}

// Sound off silences everything, the purchase sound included; a muted source never starts,
// whatever the switch; a missing source or clip is harmless.
TEST_F(SoundManagerTest, TheSoundSwitchAndMutedSourcesKeepClipsFromStarting) {
  const int before = Played();
  keys->SetSoundAllow(0);
  sounds->PlayAchievementSound(source);
  sounds->PlayExplosionSound(source);
  EXPECT_EQ(Played(), before);
  // The switch goes back on first, so that only the mute can stop the next sound.
  keys->SetSoundAllow(1);
  source->mute = true;
  sounds->PlayAchievementSound(source);
  EXPECT_EQ(Played(), before);
  source->mute = false;
  sounds->PlayAchievementSound(nullptr);
  sounds->PlaySound({}, source);
  sounds->PlayArrowDamageSound(99, source);
  EXPECT_EQ(Played(), before);
  // The same call with nothing in its way counts exactly one start, which shows that the zeros
  // above came from the blocked cases and not from a dead setup.
  sounds->PlayAchievementSound(source);
  EXPECT_EQ(Played(), before + 1);
}

// Nothing has been stored yet when the first call is made, so an unset switch has to count as on.
// After it is turned off, the count must stay at 1.
TEST_F(SoundManagerTest, VibrationFollowsItsSwitch) {
  My_Vibration::Vibrate_It(45);
  EXPECT_EQ(Vibration::Get().count(), 1);
  EXPECT_EQ(Vibration::Get().lastMilliseconds(), 45);
  keys->SetHepticVibrationAllow(0);
  My_Vibration::Vibrate_It(45);
  EXPECT_EQ(Vibration::Get().count(), 1);
}
