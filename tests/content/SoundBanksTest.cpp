/*
 * Checks the clips behind every sound bank in two ways. The first test goes from a fixed table of
 * bank names to their clips and checks the count and naming. The second goes through the list
 * SoundBanks itself reports and measures the samples of each clip for loudness, length and a quiet
 * ending.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/SoundBanks.h"
#include "platform/Audio.h"

namespace wb {
namespace {

// The SoundManager's fields and the banks that feed them; fields that hold several clips need
// variants to pick from.
struct Field {
  const char* bank;
  bool several;
} const kFields[] = {
    {"arrow_shoot", true},      {"arrow_hit_normal", true}, {"arrow_hit_fire", true},   {"arrow_hit_nuke", true},
    {"arrow_hit_thunder", true}, {"arrow_hit_flurry", true}, {"arrow_hit_axe", true},   {"arrow_hit_poison", true},
    {"thunder_bounce", false},  {"enemy_die", true},        {"boss_die", true},         {"explosion", true},
    {"achievement", false},     {"door_hit", true},         {"archer_door_hit", false}, {"enemy_archer_shoot", false},
    {"enemy_spear_throw", false}, {"treasure_open", false}, {"treasure_hit", false},    {"treasure_coins", false},
    {"coin_hit", true},         {"buffalo_boss", true},     {"catapult_hit", true},     {"catapult_death", false},
    {"catapult_shoot", false},  {"catapult_weapon_door_hit", false}, {"thunder", false},
    {"level_complete", false},  {"game_over", false},       {"gate_burst", false},      {"ui_tap", false},
};

TEST(SoundBanksTest, EveryBankTheGamePlaysHasItsClips) {
  for (const Field& f : kFields) {
    SCOPED_TRACE(f.bank);
    const std::vector<AudioClipRef> clips = SoundBanks::Clips(f.bank);
    EXPECT_GE(clips.size(), f.several ? 2u : 1u);
    // Clip names count from 1 while the vector counts from 0, so clips[0] must carry the name of
    // variant 1.
    for (size_t i = 0; i < clips.size(); ++i) EXPECT_EQ(clips[i]->name(), SoundBanks::ClipName(f.bank, int(i) + 1));
  }
  for (const char* hit : SoundBanks::kArrowHit) EXPECT_FALSE(SoundBanks::Clips(hit).empty()) << hit;
  // An unknown name gives an empty list, not a failure.
  EXPECT_TRUE(SoundBanks::Clips("no_such_bank").empty());
}

TEST(SoundBanksTest, EveryClipIsAudibleUnclippedOfSaneLengthAndEndsQuietly) {
  for (const SoundBankInfo& bank : SoundBanks::Banks()) {
    const std::vector<AudioClipRef> clips = SoundBanks::Clips(bank.name);
    ASSERT_EQ(int(clips.size()), bank.variants) << bank.name;
    for (const AudioClipRef& clip : clips) {
      SCOPED_TRACE(clip->name());
      EXPECT_GE(clip->length(), 0.03f);
      EXPECT_LE(clip->length(), 2.5f);
      const auto data = clip->data();
      double energy = 0;
      float peak = 0;
      for (float s : data) {
        // A NaN has to be caught here: std::max(peak, NaN) keeps the old peak, so the peak checks
        // below would not notice it.
        ASSERT_TRUE(std::isfinite(s));
        energy += double(s) * s;
        peak = std::max(peak, std::fabs(s));
      }
      EXPECT_GT(peak, 0.5f);
      EXPECT_LE(peak, 0.95f);  // headroom: the mix never clips on one clip
      // The RMS guards against a clip that is silent but for one spike, which would pass the peak
      // check alone.
      EXPECT_GT(std::sqrt(energy / double(data.size())), 0.03);
      // The last 10 ms are near silence, so a clip never ends in a click.
      const size_t tail = size_t(clip->frequency() / 100);
      float end = 0;
      // At 44100 Hz the tail is 441 samples. The min keeps the unsigned start index from wrapping
      // round when a clip is shorter than that.
      for (size_t i = data.size() - std::min(tail, data.size()); i < data.size(); ++i) end = std::max(end, std::fabs(data[i]));
      EXPECT_LT(end, 0.3f);
    }
    // Compares the first two variants sample by sample; a bank with a single clip has nothing to
    // compare.
    if (clips.size() > 1) {
      EXPECT_NE(std::vector<float>(clips[0]->data().begin(), clips[0]->data().end()),
                std::vector<float>(clips[1]->data().begin(), clips[1]->data().end()))
          << bank.name << ": its variants sound alike";
    }
  }
}

}  // namespace
}  // namespace wb
