// The music bed and the field ambience against the game's clips, through the real mixer: the
// beds never push a clip over full scale, sit well under every event, and loop without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/SoundBanks.h"
#include "content/ThemeSounds.h"
#include "platform/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioMixer.h"

namespace wb {
namespace {

constexpr int kRate = AudioService::kSampleRate;

AudioVoice Voice(const AudioClipRef& clip, float volume, bool loop) {
  AudioVoice v;
  v.clip = clip;
  v.volume = volume;
  v.loop = loop;
  return v;
}

// `seconds` of the voices, mono (the left channel: every voice here is flat and centred).
std::vector<float> Render(std::vector<AudioVoice> voices, float seconds) {
  const int frames = int(seconds * kRate);
  std::vector<float> stereo(2 * size_t(frames));
  std::vector<float> out(static_cast<size_t>(frames));
  AudioMixer::Mix(voices, ListenerPose{}, kRate, 1, stereo, frames);
  for (int i = 0; i < frames; ++i) out[size_t(i)] = stereo[2 * size_t(i)];
  return out;
}

float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float x : s) p = std::max(p, std::fabs(x));
  return p;
}

// RMS of each 10 ms window.
std::vector<double> Windows(const std::vector<float>& s) {
  const size_t w = kRate / 100;
  std::vector<double> out;
  for (size_t at = 0; at + w <= s.size(); at += w) {
    double e = 0;
    for (size_t i = at; i < at + w; ++i) e += double(s[i]) * s[i];
    out.push_back(std::sqrt(e / double(w)));
  }
  return out;
}

double Db(double x) { return 20 * std::log10(std::max(x, 1e-12)); }

struct Beds {
  AudioClipRef music = AudioClips::Get(ThemeSounds::kMusicClip);
  AudioClipRef ambience = AudioClips::Get(ThemeSounds::kAmbienceClip);
  std::vector<AudioVoice> Voices() const {
    return {Voice(music, ThemeSounds::kMusicVolume, true), Voice(ambience, ThemeSounds::kAmbienceVolume, true)};
  }
};

TEST(ThemeSoundsTest, TheBedsPlayUnderEveryEventWithoutClipping) {
  SoundBanks::Register();
  const Beds beds;
  ASSERT_TRUE(beds.music && beds.ambience);
  // Across more than one pass of the music loop the beds are always there, and quiet.
  const std::vector<float> bed = Render(beds.Voices(), 12);
  const std::vector<double> bedWindows = Windows(bed);
  const double bedLoudest = *std::max_element(bedWindows.begin(), bedWindows.end());
  const long silent = std::count_if(bedWindows.begin(), bedWindows.end(), [](double r) { return Db(r) < -60; });
  EXPECT_EQ(silent, 0) << "no 10 ms of the beds falls below -60 dBFS";
  EXPECT_LT(Peak(bed), 0.1f) << "the headroom a 0.9 clip leaves";
  RecordProperty("bed_peak_dbfs", std::to_string(Db(Peak(bed))));
  RecordProperty("bed_loudest_10ms_dbfs", std::to_string(Db(bedLoudest)));

  // Each clip over the beds, started at several points of the loops: under full scale (the
  // mixer would clamp at 1), and its loudest moment at least 15 dB over the beds' loudest.
  for (const SoundBankInfo& bank : SoundBanks::Banks())
    for (const AudioClipRef& clip : SoundBanks::Clips(bank.name)) {
      SCOPED_TRACE(clip->name());
      const std::vector<float> alone = Render({Voice(clip, 1, false)}, clip->length());
      const std::vector<double> w = Windows(alone);
      EXPECT_GT(Db(*std::max_element(w.begin(), w.end())) - Db(bedLoudest), 15);
      for (double start : {0.0, 2.3, 5.1, 8.7}) {
        std::vector<AudioVoice> voices = beds.Voices();
        for (AudioVoice& v : voices) v.cursor = start * v.clip->frequency();
        voices.push_back(Voice(clip, 1, false));
        EXPECT_LT(Peak(Render(voices, clip->length())), 0.999f) << "at " << start << " s into the beds";
      }
    }
}

TEST(ThemeSoundsTest, TheLoopsHaveNoSeam) {
  SoundBanks::Register();
  const Beds beds;
  for (const AudioClipRef& clip : {beds.music, beds.ambience}) {
    SCOPED_TRACE(clip->name());
    const auto d = clip->data();
    ASSERT_GT(d.size(), 2u);
    float step = 0;
    for (size_t i = 1; i < d.size(); ++i) step = std::max(step, std::fabs(d[i] - d[i - 1]));
    EXPECT_LE(std::fabs(d.front() - d.back()), step) << "the wrap jumps no further than any step inside";
    EXPECT_GE(clip->length(), 8.0f) << "long enough not to be heard repeating at once";
  }
}

}  // namespace
}  // namespace wb
