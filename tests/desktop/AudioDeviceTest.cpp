/*
 * Checks sound output through SDL, both with a driver that opens and with one that does not exist.
 * An environment variable picks the driver, and each test tries the device by itself first and
 * then under the AudioService. In both cases the game's sounds must be played and counted, whether
 * or not a device takes them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "content/GenericSounds.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/sdl/SdlAudioDevice.h"

namespace wb {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied, as the pointer from getenv may not survive the setenv below.
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value, 1);
  }
  // A variable that was not set before is removed again, which differs from leaving it empty.
  ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

// Starts three sounds in three ways, hence the play count of 3 in both tests, then runs half a
// second of frames so that they are mixed.
void PlaySomeSounds(Runtime& rt) {
  GenericSounds::Register();
  GameObject* gate = GameObject::Create("Gate");
  AudioSource& source = gate->AddComponent<AudioSource>();
  source.clip = AudioClips::Get("door_hit");
  source.Play();
  source.PlayOneShot(AudioClips::Get("explosion"));
  AudioSource::PlayClipAtPoint(AudioClips::Get("coin"), {3, 0, 5});
  rt.Frames(30);
}

TEST(SdlAudioDeviceTest, TheDummyDriverOpensAndTakesTheMix) {
  // Set before a device is opened, because SDL picks its driver then.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  {
    SdlAudioDevice device;
    ASSERT_TRUE(device.Open(AudioService::kSampleRate, 2)) << device.why();
    EXPECT_EQ(device.driver(), "dummy");
    EXPECT_EQ(device.sampleRate(), AudioService::kSampleRate);
    // Two channels of samples for each frame, so this is one second of sound.
    std::vector<float> second(size_t(2 * AudioService::kSampleRate), 0.25f);
    device.Queue(second);
    device.Queue(second);  // a backlog past half a second is dropped, never played late
    // Two seconds were handed over, so a bound of 1.5 shows that not all of it was kept.
    EXPECT_LE(device.queuedFrames(), int(1.5f * float(AudioService::kSampleRate)));
    device.Close();
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.queuedFrames(), 0);
    device.Queue(second);  // closed: ignored
  }
  Runtime rt;
  AudioService& audio = AudioService::Get();
  audio.SetDevice(std::make_unique<SdlAudioDevice>());
  ASSERT_TRUE(audio.device().audible());
  PlaySomeSounds(rt);
  EXPECT_EQ(audio.playCount(), 3);
  EXPECT_GT(audio.device().queuedFrames(), 0) << "the mix reaches the device";
}

TEST(SdlAudioDeviceTest, WithoutAnAudioDeviceTheGameIsSilentAndCarriesOn) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
  SdlAudioDevice device;
  EXPECT_FALSE(device.Open(AudioService::kSampleRate, 2));
  EXPECT_FALSE(device.why().empty());
  EXPECT_FALSE(device.isOpen());
  device.Queue(std::vector<float>(64, 0.5f));  // harmless on a device that never opened

  Runtime rt;
  AudioService& audio = AudioService::Get();
  // The failure to open is expected here, so its log output is held back.
  Log::SetQuiet(true);
  audio.SetDevice(std::make_unique<SdlAudioDevice>());
  Log::SetQuiet(false);
  EXPECT_FALSE(audio.device().audible());  // the null device stood in
  PlaySomeSounds(rt);
  EXPECT_EQ(audio.playCount(), 3);
}

}  // namespace
}  // namespace wb
