/*
 * Builds the plain sound effects from oscillators and noise instead of audio files. A typical
 * recipe makes a pitched body and a noisy layer, shapes the loudness of each separately, then
 * mixes them, with the last number setting how strongly the second layer comes through. Each
 * recipe takes no input and returns its own buffer, so they can run in any order.
 */
#include "content/GenericSounds.h"

#include <utility>

#include "platform/Audio.h"

namespace wb {

namespace {

using W = Synth::Wave;
using B = Synth::Buffer;

// The noise is high-passed and dies in less than half the time of the falling tone, so it is heard
// as a flick of air at the start and not as hiss over the string.
B Shoot() {
  B twang = Synth::Sweep(W::Triangle, 240, 110, 0.22f);
  Synth::Decay(twang, 0.07f);
  B air = Synth::HighPass(Synth::Noise(0.12f, 1, 11), 2500);
  Synth::Decay(air, 0.03f);
  return Synth::Mix(twang, air, 0.35f);
}
B Hit() {
  B thud = Synth::Sweep(W::Sine, 180, 60, 0.16f);
  Synth::Decay(thud, 0.05f);
  B crack = Synth::LowPass(Synth::Noise(0.08f, 1, 12), 1800);
  Synth::Decay(crack, 0.02f);
  return Synth::Mix(thud, crack, 0.6f);
}
// The rumble lasts 1.2 seconds and the boom 1.0, so the low sweep drops out first and noise forms
// the tail.
B Explosion() {
  B rumble = Synth::LowPass(Synth::Noise(1.2f, 1, 13), 700);
  Synth::Decay(rumble, 0.35f);
  B boom = Synth::Sweep(W::Sine, 90, 30, 1.0f);
  Synth::Decay(boom, 0.3f);
  return Synth::Mix(rumble, boom, 0.8f);
}
// Two notes back to back, 0.07 then 0.28 seconds, 0.35 in all. Only the second decays, which
// leaves the first as a sharp lead-in. The low-pass runs over the joined buffer, softening the
// square waves and the seam together.
B Coin() {
  B a = Synth::Tone(W::Square, 988, 0.07f, 0.6f), b = Synth::Tone(W::Square, 1319, 0.28f, 0.6f);
  Synth::Decay(b, 0.1f);
  B c = Synth::Concat(a, b);
  return std::move(Synth::LowPass(c, 5000));
}
B DoorHit() {
  B knock = Synth::Sweep(W::Sine, 130, 50, 0.3f);
  Synth::Decay(knock, 0.08f);
  B wood = Synth::LowPass(Synth::Noise(0.2f, 1, 14), 450);
  Synth::Decay(wood, 0.05f);
  return Synth::Mix(knock, wood, 0.9f);
}
B Die() {
  B groan = Synth::LowPass(Synth::Sweep(W::Saw, 320, 90, 0.5f), 1400);
  Synth::Envelope(groan, 0.02f, 0.1f, 0.7f, 0.25f);
  return groan;
}
// Both layers last 1.3 seconds; if one length changes, the other should follow, or the roar loses
// its grit part way.
B BossDie() {
  B roar = Synth::LowPass(Synth::Sweep(W::Saw, 200, 40, 1.3f), 900);
  Synth::Envelope(roar, 0.05f, 0.2f, 0.8f, 0.6f);
  B grit = Synth::LowPass(Synth::Noise(1.3f, 1, 15), 300);
  Synth::Decay(grit, 0.5f);
  return Synth::Mix(roar, grit, 0.5f);
}
B Achievement() {
  B out;
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  // Each note gets its envelope before it is joined on, so each has its own onset. Three notes of
  // 0.09 seconds and a last one of 0.35 give 0.62 seconds in total.
  for (int i = 0; i < 4; ++i) {
    B n = Synth::Tone(W::Triangle, notes[i], i == 3 ? 0.35f : 0.09f);
    Synth::Envelope(n, 0.005f, 0.03f, 0.7f, i == 3 ? 0.25f : 0.02f);
    out = Synth::Concat(out, n);
  }
  return out;
}
// The sweep rises, 400 to 1100, where the impact sounds fall.
B Bounce() {
  B zap = Synth::Sweep(W::Square, 400, 1100, 0.14f, 0.7f);
  Synth::Decay(zap, 0.05f);
  return std::move(Synth::LowPass(zap, 4000));
}
B Thunder() {
  B crack = Synth::HighPass(Synth::Noise(0.9f, 1, 16), 200);
  Synth::Decay(crack, 0.22f);
  B buzz = Synth::Tone(W::Noise, 90, 0.9f, 0.5f);
  Synth::Decay(buzz, 0.3f);
  return Synth::Mix(crack, buzz);
}
// High-pass at 400 and low-pass at 2500 leave a band of noise between them. The envelope's times,
// 0.12 + 0.05 + 0.18, fill the 0.35 seconds exactly, so it swells and dies without a steady
// stretch.
B Whoosh() {
  B air = Synth::LowPass(Synth::HighPass(Synth::Noise(0.35f, 1, 17), 400), 2500);
  Synth::Envelope(air, 0.12f, 0.05f, 0.8f, 0.18f);
  return air;
}
B ChestOpen() {
  B creak = Synth::Sweep(W::Triangle, 300, 620, 0.28f, 0.8f);
  Synth::Envelope(creak, 0.02f, 0.05f, 0.8f, 0.1f);
  return creak;
}
B Splash() {
  B water = Synth::HighPass(Synth::Noise(0.5f, 1, 18), 900);
  Synth::Envelope(water, 0.01f, 0.1f, 0.5f, 0.35f);
  return water;
}
B Click() {
  B c = Synth::Tone(W::Sine, 1000, 0.03f);
  Synth::Decay(c, 0.008f);
  return c;
}

}  // namespace

void GenericSounds::Register() {
  // Recipes are handed over as functions, not as finished buffers. A recipe missing from this
  // table cannot be played by name.
  const std::pair<const char*, B (*)()> kSounds[] = {
      {"shoot", Shoot},         {"hit", Hit},         {"explosion", Explosion}, {"coin", Coin},
      {"door_hit", DoorHit},    {"die", Die},         {"boss_die", BossDie},    {"achievement", Achievement},
      {"bounce", Bounce},       {"thunder", Thunder}, {"whoosh", Whoosh},       {"chest_open", ChestOpen},
      {"splash", Splash},       {"click", Click},
  };
  for (const auto& [name, fn] : kSounds) AudioClips::Register(name, fn);
}

}  // namespace wb
