/*
 * Synthesises the short effect clips from layered tones, sweeps and filtered noise, and hands them
 * to the sound manager. Small builders such as Impact, Boom and WoodKnock are combined by the
 * lambdas in one recipe table, which also fixes each bank's name and variant count. Register walks
 * that table and gives the clip store a closure per variant; Clips later looks the same names up
 * again, registering first if nobody has. FillSoundManager sits on top and copies the resulting
 * clip references and the two loop volumes into the manager's fields.
 */
#include "content/SoundBanks.h"

#include <algorithm>
#include <cmath>

#include "content/ThemeSounds.h"
#include "interface/SoundManager.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/Synth.h"

namespace wb {

namespace {

using W = Synth::Wave;
using B = Synth::Buffer;

// ---- small building blocks over the synth ----

B Decayed(B b, float tau) { return std::move(Synth::Decay(b, tau)); }
// Takes the buffer by value, so a temporary can be passed straight in and a caller's named buffer
// stays unshaped.
B Shaped(B b, float a, float d, float s, float r) { return std::move(Synth::Envelope(b, a, d, s, r)); }

// Plays the buffer `factor` times faster (higher and shorter), by linear interpolation.
B Repitch(const B& in, float factor) {
  // The negated test also catches NaN. A zero factor would otherwise divide to infinity, which has
  // no valid conversion to a size.
  if (in.empty() || !(factor > 0)) return in;
  // A factor below 1 lengthens the result: 1000 samples at 0.8 become 1250, and the pitch drops to
  // 0.8 of the input's.
  B out(size_t(float(in.size()) / factor));
  for (size_t i = 0; i < out.size(); ++i) {
    const float x = float(i) * factor;
    const size_t k = size_t(x);
    const float f = x - float(k);
    // Blends the two neighbours of the fractional position. At the end there is no right
    // neighbour, so the last sample is held: with 4 samples and factor 0.8, output 4 reads
    // position 3.2 and takes in[3] unblended.
    out[i] = k + 1 < in.size() ? in[k] * (1 - f) + in[k + 1] * f : in[std::min(k, in.size() - 1)];
  }
  return out;
}

// The high pass cuts below `low` and the low pass then cuts above `high`, so `low` must be the
// smaller of the two for a band to remain.
B BandNoise(float seconds, float low, float high, uint64_t seed) {
  return Synth::LowPass(Synth::HighPass(Synth::Noise(seconds, 1, seed), low), high);
}

// Inharmonic partials ringing down: metal.
B Ring(float hz, float seconds, float tau) {
  // The ratios 1.51 and 2.13 are not whole multiples, so the partials do not fuse into one musical
  // note: 1250 Hz is joined by 1887.5 and 2662.5 Hz. One decay after the mix makes all three fade
  // together.
  B b = Synth::Tone(W::Sine, hz, seconds);
  b = Synth::Mix(b, Synth::Tone(W::Sine, hz * 1.51f, seconds), 0.6f);
  b = Synth::Mix(b, Synth::Tone(W::Sine, hz * 2.13f, seconds), 0.35f);
  return Decayed(std::move(b), tau);
}

// Sparse clicks: embers crackling, wood splintering.
B Crackle(float seconds, int clicks, float tau, uint64_t seed) {
  B out = Synth::Silence(seconds);
  B noise = Synth::Noise(seconds, 1, seed);
  for (int i = 0; i < clicks; ++i) {
    // Scatters the clicks repeatably over the first 85% of the length, leaving the last ones room
    // to ring. With seed 32 and 0.8 seconds, click 0 lands on 411 of 997, about 0.28 s, and click
    // 1 on 354, about 0.24 s. The seed is multiplied as an int, so it has to stay small; the
    // largest passed here is 272.
    const float at = seconds * float((i * 7919 + int(seed) * 104729) % 997) / 997.0f * 0.85f;
    B click = Decayed(Synth::HighPass(Synth::Noise(0.03f, 1, seed * 31 + uint64_t(i)), 1500), 0.004f);
    // Sample i of the noise serves as a random loudness, never below a gain of 0.6. The modulo
    // keeps the index in range but needs a non-empty buffer, so `seconds` must cover at least one
    // frame.
    out = Synth::Mix(out, click, 0.6f + 0.4f * std::fabs(noise[size_t(i) % noise.size()]), at);
  }
  // This second decay runs over the whole crackle, so later clicks come out quieter; the 0.004
  // above shapes each click alone.
  return Decayed(std::move(out), tau);
}

// The thud and crack of an arrowhead going in.
B Impact(float pitch, uint64_t seed) {
  B thud = Decayed(Synth::Sweep(W::Sine, 170 * pitch, 60 * pitch, 0.18f), 0.05f);
  // Only the thud and the knock follow `pitch`; the noise keeps its fixed cutoff, and variants
  // differ there through the seed.
  B crack = Decayed(Synth::LowPass(Synth::Noise(0.08f, 1, seed), 2200), 0.015f);
  B knock = Decayed(Synth::Tone(W::Triangle, 380 * pitch, 0.06f), 0.02f);
  return Synth::Mix(Synth::Mix(thud, crack, 0.7f), knock, 0.3f);
}

// A falling body, a higher string tone and a breath of air. The enemy archer reuses it through
// Repitch at 0.8, which takes the body from 260 down to 208 Hz at its start and stretches 0.22 s
// to 0.275 s.
B Twang(float pitch, uint64_t seed) {
  B body = Decayed(Synth::Sweep(W::Triangle, 260 * pitch, 120 * pitch, 0.22f), 0.07f);
  B string = Decayed(Synth::Tone(W::Sine, 520 * pitch, 0.15f), 0.03f);
  B air = Shaped(Synth::HighPass(Synth::Noise(0.16f, 1, seed), 2500), 0.01f, 0.04f, 0.3f, 0.08f);
  return Synth::Mix(Synth::Mix(body, string, 0.3f), air, 0.35f);
}

B Ping(float hz, float seconds) {
  B a = Synth::Tone(W::Square, hz, 0.06f, 0.6f);
  // The second note sits about a fourth above the first, so 988 Hz steps up to about 1319 Hz. It
  // follows the 0.06 s first note, making the whole 0.06 s longer than `seconds`.
  B b = Decayed(Synth::Tone(W::Square, hz * 1.335f, seconds, 0.6f), seconds * 0.35f);
  // Filtering after the join softens the step between the notes as well as the edges of both
  // squares.
  return Synth::LowPass(Synth::Concat(a, b), 5000);
}

B Groan(float hz, float seconds, float cutoff) {
  B a = Synth::LowPass(Synth::Sweep(W::Saw, hz, hz * 0.35f, seconds), cutoff);
  // Detuned by 1.2% so that the two saws beat against each other: at 300 Hz the second starts at
  // 303.6, and they end at 105 and 108 Hz.
  B b = Synth::LowPass(Synth::Sweep(W::Saw, hz * 1.012f, hz * 0.36f, seconds), cutoff);
  return Shaped(Synth::Mix(a, b, 0.8f), 0.03f, 0.1f, 0.7f, seconds * 0.45f);
}

B Boom(float hz, float seconds, float cutoff, uint64_t seed) {
  // The decays of the rumble and the low sweep scale with `seconds`, so a longer boom keeps its
  // shape, while the crack stays equally short at any length.
  B rumble = Decayed(Synth::LowPass(Synth::Noise(seconds, 1, seed), cutoff), seconds * 0.3f);
  B low = Decayed(Synth::Sweep(W::Sine, hz, hz * 0.33f, seconds * 0.85f), seconds * 0.25f);
  // The next seed keeps this noise from being the rumble's own noise again.
  B crack = Decayed(Synth::HighPass(Synth::Noise(0.1f, 1, seed + 1), 1500), 0.02f);
  return Synth::Mix(Synth::Mix(rumble, low, 0.8f), crack, 0.5f);
}

B WoodKnock(float pitch, uint64_t seed) {
  B knock = Decayed(Synth::Sweep(W::Sine, 130 * pitch, 50 * pitch, 0.3f), 0.08f);
  B wood = Decayed(Synth::LowPass(Synth::Noise(0.2f, 1, seed), 450), 0.05f);
  B rattle = Decayed(Synth::Tone(W::Triangle, 220 * pitch, 0.15f), 0.04f);
  return Synth::Mix(Synth::Mix(knock, wood, 0.9f), rattle, 0.3f);
}

B Whoosh(float seconds, uint64_t seed) {
  // The first and last envelope times are fractions of the length, so the swell keeps its
  // proportions in both the spear throw and the longer catapult shot.
  B air = Shaped(BandNoise(seconds, 300, 2200, seed), seconds * 0.35f, 0.05f, 0.8f, seconds * 0.45f);
  B hum = Shaped(Synth::Sweep(W::Sine, 200, 120, seconds, 0.2f), 0.05f, 0.05f, 0.8f, seconds * 0.4f);
  return Synth::Mix(air, hum);
}

B Arpeggio(const std::vector<float>& notes, float step, float last) {
  B out;
  for (size_t i = 0; i < notes.size(); ++i) {
    // Only the last note gets the long duration and the long fade. It starts at (count - 1) *
    // step, so four notes at 0.09 put it at 0.27 s. An empty list yields an empty buffer.
    const bool end = i + 1 == notes.size();
    out = Synth::Concat(out, Shaped(Synth::Tone(W::Triangle, notes[i], end ? last : step), 0.005f, 0.03f, 0.7f,
                                    end ? last * 0.7f : 0.02f));
  }
  return out;
}

// ---- the banks ----

struct Recipe {
  const char* bank;
  int variants;
  // A plain function pointer, so the recipe lambdas cannot capture anything.
  B (*make)(int variant);  // variant from 1
};

constexpr float kPitch[] = {1.0f, 0.93f, 1.07f};
// Needs v of at least 1, since 0 would give index -1. Variant 1 is the unaltered pitch, and a
// fourth variant would wrap round to it.
float P(int v) { return kPitch[(v - 1) % 3]; }
// Bases are ten apart, so results do not collide for variants up to 9: base 2 gives 21 and 22,
// base 3 gives 31 and 32.
uint64_t Seed(int v, uint64_t base) { return base * 10 + uint64_t(v); }

// The order here is the order of Banks(). Names must be unique and must match the strings used in
// kArrowHit and FillSoundManager; a mismatch compiles but leaves that field without a clip.
const Recipe kRecipes[] = {
    {"arrow_shoot", 3, [](int v) { return Twang(P(v), Seed(v, 1)); }},
    {"arrow_hit_normal", 2, [](int v) { return Impact(P(v), Seed(v, 2)); }},
    {"arrow_hit_fire", 2,
     [](int v) {
       B fire = Shaped(Synth::LowPass(Synth::Noise(0.55f, 1, Seed(v, 3)), 1200), 0.03f, 0.1f, 0.5f, 0.3f);
       // The flame and the crackle enter 0.02 and 0.05 s late, so the hit itself is heard first.
       return Synth::Mix(Synth::Mix(Impact(P(v), Seed(v, 4)), fire, 0.7f, 0.02f), Crackle(0.5f, 9, 0.25f, Seed(v, 5)),
                         0.5f, 0.05f);
     }},
    {"arrow_hit_nuke", 2,
     [](int v) { return Synth::Mix(Impact(P(v), Seed(v, 6)), Boom(80 * P(v), 0.7f, 600, Seed(v, 7)), 0.9f, 0.02f); }},
    {"arrow_hit_thunder", 2,
     [](int v) {
       B zap = Decayed(Synth::LowPass(Synth::Sweep(W::Square, 1800 * P(v), 300, 0.25f, 0.5f), 5000), 0.08f);
       B hiss = Decayed(Synth::HighPass(Synth::Noise(0.3f, 1, Seed(v, 8)), 3000), 0.06f);
       B buzz = Decayed(Synth::Tone(W::Noise, 120, 0.3f, 0.5f), 0.1f);
       return Synth::Mix(Synth::Mix(Synth::Mix(zap, hiss, 0.6f), buzz, 0.5f), Impact(P(v), Seed(v, 9)), 0.6f);
     }},
    {"arrow_hit_flurry", 2,
     [](int v) {
       B thwack = Decayed(Synth::Sweep(W::Sine, 400 * P(v), 150 * P(v), 0.09f), 0.02f);
       return Synth::Mix(thwack, Decayed(Synth::HighPass(Synth::Noise(0.05f, 1, Seed(v, 10)), 2000), 0.01f), 0.6f);
     }},
    {"arrow_hit_axe", 2,
     [](int v) {
       B chop = Impact(0.8f * P(v), Seed(v, 11));
       return Synth::Mix(chop, Ring(1250 * P(v), 0.4f, 0.09f), 0.5f, 0.005f);
     }},
    {"arrow_hit_poison", 2,
     [](int v) {
       B squelch = Shaped(Synth::LowPass(Synth::Noise(0.3f, 1, Seed(v, 12)), 600), 0.01f, 0.08f, 0.4f, 0.15f);
       B bubble1 = Decayed(Synth::Sweep(W::Sine, 300 * P(v), 700 * P(v), 0.12f), 0.04f);
       B bubble2 = Decayed(Synth::Sweep(W::Sine, 450 * P(v), 900 * P(v), 0.1f), 0.03f);
       B b = Synth::Mix(Synth::Mix(Impact(P(v), Seed(v, 13)), squelch, 0.8f), bubble1, 0.5f, 0.05f);
       // The bubbles rise in pitch and overlap slightly: the first runs from 0.05 to 0.17 s and
       // the second starts at 0.13 s.
       return Synth::Mix(b, bubble2, 0.4f, 0.13f);
     }},
    {"thunder_bounce", 1,
     [](int) {
       B zap = Decayed(Synth::LowPass(Synth::Sweep(W::Square, 600, 1600, 0.16f, 0.6f), 4000), 0.05f);
       return Synth::Mix(zap, Decayed(Synth::HighPass(Synth::Noise(0.12f, 1, 14), 3000), 0.03f), 0.5f);
     }},
    {"enemy_die", 3,
     [](int v) {
       // One entry per variant, indexed without a check, so raising the variant count above needs
       // another frequency here.
       const float hz[] = {300, 240, 360};
       B fall = Decayed(Synth::LowPass(Synth::Noise(0.15f, 1, Seed(v, 15)), 400), 0.05f);
       return Synth::Mix(Groan(hz[v - 1], 0.55f, 1200), fall, 0.5f, 0.3f);
     }},
    {"boss_die", 2,
     [](int v) {
       B roar = Groan(v == 1 ? 190.0f : 160.0f, 1.4f, 800);
       B grit = Decayed(Synth::LowPass(Synth::Noise(1.4f, 1, Seed(v, 16)), 300), 0.5f);
       B crash = Boom(70, 0.8f, 400, Seed(v, 17));
       // The crash starts at 0.6 s and lasts 0.8 s, so it ends with the 1.4 s roar.
       return Synth::Mix(Synth::Mix(roar, grit, 0.5f), crash, 0.8f, 0.6f);
     }},
    {"explosion", 3, [](int v) { return Boom(90 * P(v), 1.2f, 700 * P(v), Seed(v, 18)); }},
    {"achievement", 1,
     [](int) {
       B notes = Arpeggio({523.25f, 659.25f, 783.99f, 1046.5f}, 0.09f, 0.35f);
       // Enters at 0.27 s, exactly when the arpeggio reaches its last note, and doubles that note
       // an octave up. Changing the step of 0.09 means moving this offset too.
       return Synth::Mix(notes, Decayed(Synth::Tone(W::Sine, 2093, 0.3f, 0.3f), 0.1f), 0.4f, 0.27f);
     }},
    {"door_hit", 3, [](int v) { return WoodKnock(P(v), Seed(v, 19)); }},
    {"archer_door_hit", 1,
     [](int) {
       B thunk = Decayed(Synth::Sweep(W::Sine, 260, 90, 0.15f), 0.04f);
       B quiver = Decayed(Synth::Tone(W::Triangle, 520, 0.2f), 0.05f);
       return Synth::Mix(Synth::Mix(thunk, quiver, 0.3f, 0.01f), Impact(1.2f, 20), 0.5f);
     }},
    {"enemy_archer_shoot", 1, [](int) { return Repitch(Twang(1, 21), 0.8f); }},
    {"enemy_spear_throw", 1, [](int) { return Whoosh(0.35f, 22); }},
    {"treasure_open", 1,
     [](int) {
       B creak = Shaped(Synth::Sweep(W::Triangle, 300, 620, 0.3f, 0.8f), 0.02f, 0.05f, 0.8f, 0.1f);
       B latch = Decayed(Synth::HighPass(Synth::Noise(0.03f, 1, 23), 1500), 0.005f);
       B sparkle = Arpeggio({1046.5f, 1318.5f, 1568.0f}, 0.06f, 0.25f);
       // The latch clicks first, the creak follows at 0.02 s, and the sparkle begins at 0.3 s,
       // just before the creak ends.
       return Synth::Mix(Synth::Mix(latch, creak, 0.8f, 0.02f), sparkle, 0.5f, 0.3f);
     }},
    {"treasure_hit", 1,
     [](int) { return Synth::Mix(WoodKnock(1.3f, 24), Ring(1800, 0.25f, 0.04f), 0.4f); }},
    {"treasure_coins", 1,
     [](int) {
       B out = Synth::Silence(0.5f);
       const float at[] = {0, 0.06f, 0.13f, 0.19f, 0.27f}, hz[] = {988, 1175, 1047, 1319, 1109};
       // Each ping lasts 0.24 s but the starts are only 0.06 to 0.08 s apart, so they overlap, and
       // the uneven gaps avoid a regular beat.
       for (int i = 0; i < 5; ++i) out = Synth::Mix(out, Ping(hz[i], 0.18f), 0.7f, at[i]);
       return out;
     }},
    {"coin_hit", 2, [](int v) { return Ping(v == 1 ? 988.0f : 1107.0f, 0.28f); }},
    // A head shot: a dry crack on the hit, then a high bell that rings over the coin's ding.
    {"head_shot", 1,
     [](int) {
       B crack = Decayed(Synth::HighPass(Synth::Noise(0.08f, 1, 40), 2500), 0.012f);
       B bell = Ring(1568, 0.45f, 0.12f);
       return Synth::Mix(Synth::Mix(crack, bell, 0.7f, 0.015f), Ring(2093, 0.35f, 0.08f), 0.4f, 0.06f);
     }},
    {"buffalo_boss", 2,
     [](int v) {
       B bellow = Groan(v == 1 ? 140.0f : 120.0f, 0.9f, 700);
       B snort = Shaped(BandNoise(0.25f, 200, 1500, Seed(v, 25)), 0.02f, 0.05f, 0.6f, 0.15f);
       return Synth::Mix(snort, bellow, 1, 0.12f);
     }},
    {"catapult_hit", 2,
     [](int v) {
       B crack = Decayed(Synth::LowPass(Synth::Noise(0.25f, 1, Seed(v, 26)), 1500), 0.05f);
       B body = Decayed(Synth::Sweep(W::Sine, 110 * P(v), 60 * P(v), 0.25f), 0.07f);
       return Synth::Mix(Synth::Mix(crack, body, 0.9f), Crackle(0.3f, 5, 0.1f, Seed(v, 27)), 0.5f);
     }},
    {"catapult_death", 1,
     [](int) {
       B out = Boom(70, 1.0f, 500, 28);
       // Three knocks at 0.12, 0.24 and 0.36 s with pitches 0.8, 0.95 and 1.1. They use seeds 29
       // to 31, which is why the crackle below takes 32.
       for (int i = 0; i < 3; ++i) out = Synth::Mix(out, WoodKnock(0.8f + 0.15f * float(i), 29 + uint64_t(i)), 0.6f, 0.12f * float(i + 1));
       return Synth::Mix(out, Crackle(0.8f, 12, 0.4f, 32), 0.6f, 0.05f);
     }},
    {"catapult_shoot", 1,
     [](int) {
       B thunk = WoodKnock(0.7f, 33);
       B creak = Shaped(Synth::Sweep(W::Triangle, 220, 160, 0.3f, 0.5f), 0.05f, 0.05f, 0.6f, 0.1f);
       return Synth::Mix(Synth::Mix(creak, thunk, 1, 0.15f), Whoosh(0.4f, 34), 0.6f, 0.2f);
     }},
    {"catapult_weapon_door_hit", 1,
     [](int) { return Synth::Mix(Boom(60, 0.9f, 500, 35), WoodKnock(0.6f, 36), 0.9f); }},
    {"thunder", 1,
     [](int) {
       B crack = Decayed(Synth::HighPass(Synth::Noise(0.3f, 1, 37), 800), 0.06f);
       B rumble = Shaped(Synth::LowPass(Synth::Noise(1.6f, 1, 38), 250), 0.05f, 0.3f, 0.6f, 0.9f);
       return Synth::Mix(Synth::Mix(crack, rumble, 1.2f, 0.05f), Decayed(Synth::Tone(W::Noise, 90, 1.0f, 0.4f), 0.3f), 0.5f);
     }},
    {"button_click", 1, [](int) { return Decayed(Synth::Tone(W::Sine, 1000, 0.04f), 0.008f); }},
    {"level_complete", 1, [](int) { return ThemeSounds::LevelComplete(); }},
    {"game_over", 1, [](int) { return ThemeSounds::GameOver(); }},
    {"gate_burst", 1, [](int) { return ThemeSounds::GateBurst(); }},
    {"ui_tap", 1, [](int) { return ThemeSounds::Tap(); }},
};

std::vector<SoundBankInfo> MakeBanks() {
  std::vector<SoundBankInfo> out;
  for (const Recipe& r : kRecipes) out.push_back({r.bank, r.variants});
  return out;
}

// Set by Register and read by Clips, which lets Clips work before any explicit registration.
bool registered = false;

}  // namespace

void SoundBanks::Register() {
  registered = true;
  for (const Recipe& r : kRecipes)
    for (int v = 1; v <= r.variants; ++v) {
      // Copied to a local so that the closure holds the function pointer and the variant by value,
      // with no reference to the loop variables.
      auto make = r.make;
      AudioClips::Register(ClipName(r.bank, v), [make, v] { return make(v); });
    }
  // The two loops are in no bank, so they have to be registered separately for the lookups at the
  // end of FillSoundManager.
  ThemeSounds::Register();
}

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const std::vector<SoundBankInfo>& SoundBanks::Banks() {
  static const std::vector<SoundBankInfo> banks = MakeBanks();
  return banks;
}

// Registration and lookup both build names here, so the two cannot drift apart: bank "coin_hit"
// with variant 2 gives "coin_hit_2".
std::string SoundBanks::ClipName(std::string_view bank, int variant) {
  return std::string(bank) + "_" + std::to_string(variant);
}

// Returns the clips in variant order. A clip that comes back null is left out, so the result can
// be shorter than the bank's variant count.
std::vector<AudioClipRef> SoundBanks::Clips(std::string_view bank) {
  if (!registered) Register();
  std::vector<AudioClipRef> out;
  for (const SoundBankInfo& b : Banks())
    if (b.name == bank)
      for (int v = 1; v <= b.variants; ++v)
        if (AudioClipRef clip = AudioClips::Get(ClipName(bank, v))) out.push_back(std::move(clip));
  return out;
}

void SoundBanks::FillSoundManager(SoundManager& sounds) {
  // For fields that hold a single clip: the first one of the bank, or a null reference if the bank
  // yields none.
  auto one = [](std::string_view bank) {
    std::vector<AudioClipRef> clips = Clips(bank);
    return clips.empty() ? AudioClipRef{} : clips.front();
  };
  // This list is appended to rather than assigned, so without the clear a second call would leave
  // fourteen entries.
  sounds.ArrowSounds.clear();
  // The position in the list is the arrow kind index, so thunder must end up at 3. A bank without
  // clips still pushes its entry, which keeps the later kinds in place.
  for (const char* bank : kArrowHit) sounds.ArrowSounds.push_back({Clips(bank)});
  sounds.ArrowShootSounds = Clips("arrow_shoot");
  sounds.ThunderArrowBounceSound = one("thunder_bounce");
  sounds.EnemyDieSound = Clips("enemy_die");
  sounds.BossDieSound = Clips("boss_die");
  sounds.ExplosionSounds = Clips("explosion");
  sounds.AchievementSound = one("achievement");
  sounds.DoorHitSound = Clips("door_hit");
  sounds.ArcherDoorHitSound = one("archer_door_hit");
  sounds.EnemyArcherShootSound = one("enemy_archer_shoot");
  sounds.EnemySpearThrowSound = one("enemy_spear_throw");
  sounds.TrasureBoxOpenSound = one("treasure_open");
  sounds.TrasureBoxHitSound = one("treasure_hit");
  sounds.TrasureBoxCoinsSound = one("treasure_coins");
  sounds.CoinHitSounds = Clips("coin_hit");
  sounds.BuffaloBossSounds = Clips("buffalo_boss");
  sounds.CatapultHitSounds = Clips("catapult_hit");
  sounds.CatapultDeathSound = one("catapult_death");
  sounds.CatapultShootSound = one("catapult_shoot");
  sounds.CatapultWeaponDoorHitSound = one("catapult_weapon_door_hit");
  sounds.LevelCompleteSound = one("level_complete");
  sounds.GameOverSound = one("game_over");
  sounds.GateBurstSound = one("gate_burst");
  sounds.ButtonTapSound = one("ui_tap");
  sounds.HeadShotSound = one("head_shot");
  // The loops are fetched directly, without the registration check in Clips, so these lines must
  // stay after the bank lookups that trigger it.
  sounds.MusicBed = AudioClips::Get(ThemeSounds::kMusicClip);
  sounds.FieldAmbience = AudioClips::Get(ThemeSounds::kAmbienceClip);
  sounds.MusicVolume = ThemeSounds::kMusicVolume;
  sounds.AmbienceVolume = ThemeSounds::kAmbienceVolume;
}

}  // namespace wb
