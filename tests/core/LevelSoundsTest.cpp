// The sounds of a level's moments in the gameplay scene as the game builds it: the gate's crash
// and the losing phrase, the win fanfare, the tap of a button, and the two beds that loop under
// play and follow the sound switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battlefield/GateAreaDetector.h"
#include "core/GameKeys.h"
#include "fixtures/GameScene.h"
#include "interface/GamePause.h"
#include "interface/SoundManager.h"
#include "platform/Audio.h"
#include "platform/Ui.h"

using namespace wb;

namespace {
struct LevelSoundsTest : test::GameSceneTest {
  // Heard starts of a bank's clips since the log was last cleared.
  static int Heard(const std::string& bank) {
    const auto& log = AudioService::Get().log();
    return int(std::count_if(log.begin(), log.end(), [&](const AudioPlayRecord& r) {
      return !r.muted && r.clip.rfind(bank + "_", 0) == 0;
    }));
  }
  static bool Playing(AudioSource* source) { return source && source->isPlaying(); }
  SoundManager& Sounds() { return *SoundManager::instance; }
};

TEST_F(LevelSoundsTest, TheGateCrashesThenTheLossSoundsAndTheRetryButtonTaps) {
  ASSERT_TRUE(Play(5));
  Gm().GameStart();
  AudioService::Get().ClearLog();
  Level()->gateAreaDetector->HitOnDoor(1000, nullptr);
  Seconds(0.5f);
  ASSERT_EQ(Gm().gamestate, GameManager::GameState::GameOver);
  EXPECT_EQ(Heard("gate_burst"), 1);
  EXPECT_EQ(Heard("game_over"), 1);
  EXPECT_EQ(Heard("level_complete"), 0);
  EXPECT_TRUE(Playing(Sounds().MusicSource()) && Playing(Sounds().AmbienceSource())) << "the beds play on";
  Seconds(3.5f);
  const int taps = Heard("ui_tap");
  ASSERT_EQ(UiSystem::Get().Press("GameOverRetryButton"), "");
  EXPECT_EQ(Heard("ui_tap"), taps + 1);
}

TEST_F(LevelSoundsTest, AWinSoundsItsFanfareOnce) {
  ASSERT_TRUE(Play(5));
  Gm().GameStart();
  AudioService::Get().ClearLog();
  for (int i = 0; i < Level()->totalEnemiesToKill; ++i) Level()->EnemyDeadCheckLevelComplete();
  Seconds(4);
  ASSERT_EQ(Gm().gamestate, GameManager::GameState::LevelComplete);
  EXPECT_EQ(Heard("level_complete"), 1);
  EXPECT_EQ(Heard("game_over") + Heard("gate_burst"), 0);
}

// Off stops both beds within a frame and nothing of a level's end is heard; on starts them again.
TEST_F(LevelSoundsTest, TheBedsAndTheMomentsFollowTheSoundSwitch) {
  ASSERT_TRUE(Play(5));
  AudioSource* music = Sounds().MusicSource();
  AudioSource* ambience = Sounds().AmbienceSource();
  ASSERT_TRUE(Playing(music) && Playing(ambience));
  EXPECT_TRUE(music->loop && ambience->loop);
  EXPECT_LT(music->volume + ambience->volume, 0.11f) << "a bed under the game, not over it";

  GameKeys::instance->SetSoundAllow(0);
  rt.Frame();
  EXPECT_FALSE(Playing(music) || Playing(ambience));
  const int before = AudioService::Get().playCount();
  Gm().GameStart();
  Level()->gateAreaDetector->HitOnDoor(1000, nullptr);
  Seconds(4);
  ASSERT_EQ(Gm().gamestate, GameManager::GameState::GameOver);
  EXPECT_EQ(AudioService::Get().playCount(), before) << "no crash, phrase or bed";

  GameKeys::instance->SetSoundAllow(1);
  rt.Frame();
  EXPECT_TRUE(Playing(music) && Playing(ambience));

  GameKeys::instance->SetSoundAllow(0);
  rt.Frame();
  const int off = AudioService::Get().playCount();
  ASSERT_EQ(UiSystem::Get().Press("GameOverRetryButton"), "");
  EXPECT_EQ(AudioService::Get().playCount(), off) << "no tap";
}

// A pause sinks the beds under the menu, without stopping them, and a resume brings them back.
TEST_F(LevelSoundsTest, PausingDucksTheBedsAndResumingRestoresThem) {
  ASSERT_TRUE(Play(5));
  Gm().GameStart();
  rt.Frame();
  AudioSource* music = Sounds().MusicSource();
  AudioSource* ambience = Sounds().AmbienceSource();
  const float musicLevel = music->volume, ambienceLevel = ambience->volume;
  ASSERT_GT(musicLevel, 0);
  GamePause::instance->Pause();
  Seconds(0.5f);
  EXPECT_TRUE(Playing(music) && Playing(ambience)) << "ducked, not stopped";
  EXPECT_FLOAT_EQ(music->volume, musicLevel * SoundManager::kPausedBedLevel);
  EXPECT_FLOAT_EQ(ambience->volume, ambienceLevel * SoundManager::kPausedBedLevel);
  GamePause::instance->Resume();
  rt.Frame();
  EXPECT_GT(music->volume, musicLevel * SoundManager::kPausedBedLevel) << "glides back up";
  EXPECT_LT(music->volume, musicLevel);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(music->volume, musicLevel);
}
}  // namespace
