/*
 * Checks sound from clip data to device output: sources turn Play calls into voices and log
 * records, the mixer adds the voices into interleaved stereo, and a limiter holds the peaks down
 * before the service queues the result on a device. Many clips hold one constant value, so an
 * expected output sample is a plain product of value, volume, distance fade and pan. The source
 * and service tests build a Runtime first and move time with its frames; the mixer and limiter
 * tests call those classes directly on buffers of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace wb {
namespace {

// The sample count is seconds times rate, cut to a whole number: at 100 Hz, 0.5 s gives 50 samples
// and 0.02 s gives 2.
AudioClipRef Constant(const char* name, float value, float seconds, int rate = 100) {
  return std::make_shared<AudioClip>(name, std::vector<float>(size_t(seconds * float(rate)), value), rate);
}

// ---- clips and recipes -------------------------------------------------------------------------

TEST(AudioClipTest, SynthesisedClipsHaveTheirLengthAndStayFiniteAndWithinRange) {
  EXPECT_EQ(Synth::Tone(Synth::Wave::Sine, 440, 0.5f).size(), size_t(Synth::kSampleRate / 2));
  // The second part starts at 0.3 s and lasts 0.1 s, so the mix has to grow to 0.4 s, past the 0.2
  // s of the first part.
  EXPECT_EQ(Synth::Mix(Synth::Silence(0.2f), Synth::Noise(0.1f), 1, 0.3f).size(), size_t(Synth::Frames(0.4f)));
  EXPECT_TRUE(Synth::Tone(Synth::Wave::Saw, 440, -1).empty());

  // The bank holds what content registers; two recipes of our own stand in for it here.
  AudioClips::Register("test_twang", [] { return Synth::Sweep(Synth::Wave::Triangle, 240, 110, 0.22f); });
  AudioClips::Register("test_noise", [] { return Synth::LowPass(Synth::Noise(0.3f, 1, 13), 700); });
  // With no names the loop below would pass without checking anything.
  ASSERT_FALSE(AudioClips::Names().empty());
  for (const std::string& name : AudioClips::Names()) {
    SCOPED_TRACE(name);
    AudioClipRef clip = AudioClips::Get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->length(), 0.02f);
    EXPECT_LT(clip->length(), 3.0f);
    float peak = 0;
    for (float s : clip->data()) {
      // Must come before the peak: std::max(peak, NaN) returns peak, so a NaN sample would slip
      // through the two checks after the loop.
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::fabs(s));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.5f);  // normalised, not silent
  }
  AudioClipRef twang = AudioClips::Get("test_twang");
  EXPECT_EQ(AudioClips::Get("test_twang"), twang);  // made once, shared
  EXPECT_NEAR(twang->length(), 0.22f, 1e-3f);
}

TEST(AudioClipTest, BadSamplesAreTamedAndUnknownNamesAreMissing) {
  AudioClip clip("bad", {NAN, 2.0f, -INFINITY, 0.5f}, 0);
  EXPECT_EQ(clip.frequency(), 1);
  // Finite values are clamped while non-finite ones become 0, so minus infinity ends at 0 and not
  // at -1.
  EXPECT_EQ(std::vector<float>(clip.data().begin(), clip.data().end()), (std::vector<float>{0, 1, 0, 0.5f}));
  Log::SetQuiet(true);
  EXPECT_EQ(AudioClips::Get("no such sound"), nullptr);
  Log::SetQuiet(false);
  AudioClips::Register("test_blip", [] { return Synth::Tone(Synth::Wave::Square, 800, 0.1f); });
  ASSERT_TRUE(AudioClips::Has("test_blip"));
  EXPECT_NEAR(AudioClips::Get("test_blip")->length(), 0.1f, 1e-3f);
}

// ---- sources and the play log --------------------------------------------------------------------

TEST(AudioSourceTest, PlayingIsLoggedWithClipPlaceTimeAndVolume) {
  Runtime rt;
  // Moves the clock off zero, so a record that never stored its time would not match Time::time()
  // by chance.
  rt.Frames(3);
  GameObject* gate = GameObject::Create("gate");
  gate->transform().SetPosition({1, 2, 3});
  AudioSource& source = gate->AddComponent<AudioSource>();
  source.clip = Constant("knock", 0.5f, 0.5f);
  source.volume = 0.8f;
  source.Play();
  ASSERT_TRUE(source.isPlaying());
  const AudioService& audio = AudioService::Get();
  ASSERT_EQ(audio.log().size(), 1u);
  const AudioPlayRecord& r = audio.log().back();
  EXPECT_EQ(r.clip, "knock");
  EXPECT_EQ(r.source, "gate");
  EXPECT_EQ(r.position, Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(r.time, Time::time());
  EXPECT_FLOAT_EQ(r.volume, 0.8f);
  EXPECT_FALSE(r.muted);

  rt.Frames(20);  // a third of a second into a half-second clip
  EXPECT_TRUE(source.isPlaying());
  // The tolerance is a little over one frame (1/60 s is 0.0167), so it does not matter whether the
  // frame of the Play call counts.
  EXPECT_NEAR(source.time(), 20 / 60.0f, 0.02f);
  rt.Frames(15);
  EXPECT_FALSE(source.isPlaying());

  source.loop = true;
  source.Play();
  // Twice the length of the clip, so still playing means that it has wrapped round.
  rt.Frames(60);
  EXPECT_TRUE(source.isPlaying());
  gate->SetActive(false);  // deactivation stops it
  EXPECT_FALSE(source.isPlaying());
  // Two Play calls, two records: going round the loop adds none.
  EXPECT_EQ(audio.CountPlayed("knock"), 2);
}

// The clips last five seconds and no frame is run, so no voice can end by itself; each change
// below comes from a call on the source.
TEST(AudioSourceTest, PlayReplacesTheClipOneShotsLayerAndStopEndsBoth) {
  Runtime rt;
  AudioSource& s = GameObject::Create("bow")->AddComponent<AudioSource>();
  s.clip = Constant("a", 0.1f, 5);
  s.Play();
  s.PlayOneShot(Constant("b", 0.1f, 5), 0.5f);
  s.Play();
  const AudioService& audio = AudioService::Get();
  EXPECT_EQ(audio.voices().size(), 2u);  // the second Play replaced the first, the one-shot stays
  // The log keeps replaced plays too: its records are a, b, a, and index 1 is the one-shot.
  EXPECT_FLOAT_EQ(audio.log()[1].volume, 0.5f);
  EXPECT_TRUE(audio.log()[1].oneShot);
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  s.Stop();
  EXPECT_TRUE(audio.voices().empty());
}

TEST(AudioSourceTest, MuteSilencesButStillPlaysAndAnInactiveSourceStartsNothing) {
  Runtime rt;
  GameObject* go = GameObject::Create("muted");
  AudioSource& s = go->AddComponent<AudioSource>();
  s.clip = Constant("hum", 1.0f, 1);
  s.mute = true;
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_TRUE(AudioService::Get().log().back().muted);

  // A copy, so that mixing by hand moves these cursors and not the ones the service holds.
  std::vector<AudioVoice> voices(AudioService::Get().voices());
  // Filled with ones, because zeros afterwards then prove that Mix overwrites the buffer even when
  // nothing is audible.
  std::vector<float> out(20, 1.0f);
  AudioMixer::Mix(voices, {}, 100, 1, out, 10);
  for (float v : out) EXPECT_EQ(v, 0);
  EXPECT_GT(voices[0].cursor, 0);  // it moved on, unheard

  go->SetActive(false);
  s.Play();
  EXPECT_EQ(AudioService::Get().playCount(), 1);
  AudioSource& awake = GameObject::Create("ambience")->AddComponent<AudioSource>();
  EXPECT_FALSE(awake.isPlaying());  // no clip yet
  awake.clip = Constant("wind", 0.1f, 1);
  // Play on awake acts when the source becomes active; the first time there was no clip, hence off
  // and on again.
  awake.gameObject().SetActive(false);
  awake.gameObject().SetActive(true);  // play on awake
  EXPECT_TRUE(awake.isPlaying());
}

// ---- mixing ---------------------------------------------------------------------------------------

TEST(AudioMixerTest, TwoVoicesAddWithDistanceFadeAndPan) {
  AudioVoice flat;
  flat.clip = Constant("flat", 0.5f, 1);
  flat.volume = 0.5f;
  AudioVoice right;
  right.clip = Constant("right", 0.8f, 1);
  right.spatialBlend = 1;
  right.position = {4, 0, 0};  // four metres to the listener's right, minDistance 1
  std::vector<AudioVoice> voices{flat, right};
  std::vector<float> out(8);
  // Mixing at 100 Hz, the clips' own rate, moves each cursor one sample per frame, hence 4 after
  // four frames.
  AudioMixer::Mix(voices, {}, 100, 1, out, 4);
  // Even indices are left, odd ones right. The flat voice gives 0.5 * 0.5 = 0.25 on both sides,
  // with no loss from panning.
  EXPECT_FLOAT_EQ(out[0], 0.25f);                // left: the flat voice only
  EXPECT_FLOAT_EQ(out[1], 0.25f + 0.8f * 0.25f);  // right: plus the positioned one at 1/4
  EXPECT_DOUBLE_EQ(voices[0].cursor, 4);

  EXPECT_FLOAT_EQ(AudioMixer::Attenuation(0.5f, 1, 500), 1);
  // Without the hold, ten metres would give 1/10; the fade stops at 1/5.
  EXPECT_FLOAT_EQ(AudioMixer::Attenuation(10, 1, 5), 0.2f);  // held beyond maxDistance

  // Loud voices add up but the output never leaves [-1, 1]; a clip that ends marks its voice.
  AudioVoice loud;
  loud.clip = Constant("loud", 1.0f, 0.02f);
  std::vector<AudioVoice> pair{loud, loud};
  AudioMixer::Mix(pair, {}, 100, 1, out, 4);
  EXPECT_FLOAT_EQ(out[0], 1);
  // The clip has two samples, and index 4 is the left side of the third frame, so the voice has
  // run out there.
  EXPECT_FLOAT_EQ(out[4], 0);
  EXPECT_TRUE(pair[0].finished);
}

// Three sounds landing at once over a quiet one: 0.5 s quiet, 0.2 s at 2.4 peak, 0.5 s quiet,
// fed in device-sized buffers the way the service does.
TEST(AudioLimiterTest, LoudMomentsPassAtTheCeilingWithoutClippingAndQuietSoundPassesUntouched) {
  constexpr int kRate = 48000;
  const int quiet = kRate / 2, loud = kRate / 5, frames = 2 * quiet + loud;
  std::vector<float> in(size_t(2 * frames));
  for (int i = 0; i < frames; ++i) {
    float s = 0.3f * std::sin(float(i) * 0.0576f);  // 440 Hz
    if (i >= quiet && i < quiet + loud) s *= 8;
    in[size_t(2 * i)] = s;
    // The right side is the left one negated: a detector that averaged the channels would read
    // silence and let the peaks through.
    in[size_t(2 * i + 1)] = -s;
  }
  std::vector<float> out = in;
  AudioLimiter limiter(kRate);
  float lowest = 1, step = 0;
  for (int at = 0; at < frames; at += 480) {
    // Begins one buffer early, so the first move of the gain cannot hide inside a 480-frame call,
    // after which just the final gain can be read.
    if (at >= quiet - 480 && at < quiet + loud) {
      // Frame by frame through the loud moment, to watch the gain move.
      for (int i = at; i < at + 480; ++i) {
        float before = limiter.gain();
        limiter.Process(std::span<float>(out).subspan(size_t(2 * i)), 1);
        step = std::max(step, std::fabs(limiter.gain() - before));
      }
    } else {
      limiter.Process(std::span<float>(out).subspan(size_t(2 * at)), std::min(480, frames - at));
    }
    lowest = std::min(lowest, limiter.gain());
  }
  // Output frame i carries input frame i - delay, which the comparisons below have to allow for.
  const int delay = int(AudioLimiter::kLookaheadSeconds * kRate);
  float peak = 0, loudPeak = 0;
  for (int i = 0; i < frames; ++i) {
    peak = std::max(peak, std::fabs(out[size_t(2 * i)]));
    if (i >= quiet + delay && i < quiet + loud) loudPeak = std::max(loudPeak, std::fabs(out[size_t(2 * i)]));
  }
  EXPECT_LE(peak, AudioLimiter::kCeiling) << "never past -1 dBFS, so never at full scale";
  EXPECT_GT(loudPeak, AudioLimiter::kCeiling * 0.95f) << "held down to the ceiling, not below it";
  // The ceiling is about 0.89 and the peak 2.4, so the gain has to fall to about 0.37.
  EXPECT_LT(lowest, 0.4f);
  EXPECT_LT(step, 0.1f) << "the gain glides down (an instant step would be about 0.6)";
  for (int i = delay; i < quiet; i += 997) EXPECT_FLOAT_EQ(out[size_t(2 * i)], in[size_t(2 * (i - delay))]);
  EXPECT_GT(limiter.gain(), 0.95f) << "recovered within the quiet half second after";

  // What is not a number leaves as silence.
  std::vector<float> bad;
  // One round more than the delay: the earlier rounds push out the end of the sine, and the last
  // returns the first bad frame.
  for (int i = 0; i <= delay; ++i) {
    bad = {NAN, INFINITY};
    limiter.Process(bad, 1);
  }
  EXPECT_EQ(bad[0], 0);
  EXPECT_EQ(bad[1], 0);
}

// Reports an empty queue whenever asked, so the service fills its whole lead in one frame; at 1000
// Hz one audio frame is one millisecond.
struct RecordingDevice final : AudioDevice {
  std::vector<float> got;
  bool Open(int, int) override { return true; }
  void Close() override {}
  int sampleRate() const override { return 1000; }
  int queuedFrames() const override { return 0; }
  void Queue(std::span<const float> s) override { got.insert(got.end(), s.begin(), s.end()); }
};

TEST(AudioServiceTest, ARealDeviceGetsTheMixAndTheListenerSetsThePan) {
  Runtime rt;
  auto owned = std::make_unique<RecordingDevice>();
  // Taken before the move, since the service owns the device afterwards.
  RecordingDevice* device = owned.get();
  AudioService::Get().SetDevice(std::move(owned));
  GameObject* ears = GameObject::Create("ears");
  ears->AddComponent<AudioListener>();
  ears->transform().SetEulerAngles({0, 180, 0});  // turned round: world +X is on its left
  GameObject* go = GameObject::Create("drum");
  go->transform().SetPosition({2, 0, 0});
  AudioSource& s = go->AddComponent<AudioSource>();
  s.clip = Constant("drum", 0.5f, 1, 1000);
  s.spatialBlend = 1;
  s.minDistance = 2;
  s.Play();
  rt.Frame();
  ASSERT_EQ(device->got.size(), size_t(2 * 60));  // 60 ms queued ahead at 1000 Hz
  // The output limiter's lookahead delays the sound by a frame at this rate.
  EXPECT_FLOAT_EQ(device->got[0], 0);
  // Index 2 is the left side of the second frame. The drum is 2 m away, which equals minDistance,
  // so its 0.5 arrives without fading.
  EXPECT_FLOAT_EQ(device->got[2], 0.5f);
  EXPECT_FLOAT_EQ(device->got[3], 0);
}

}  // namespace
}  // namespace wb
