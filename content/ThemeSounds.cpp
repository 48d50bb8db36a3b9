#include "content/ThemeSounds.h"

#include <cmath>

#include "platform/audio/AudioClips.h"

namespace wb {

namespace {

using W = Synth::Wave;
using B = Synth::Buffer;

B Decayed(B b, float tau) { return std::move(Synth::Decay(b, tau)); }
B Shaped(B b, float a, float d, float s, float r) { return std::move(Synth::Envelope(b, a, d, s, r)); }

float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, float(semitonesFromA4) / 12.0f); }

// A brass-like note: a saw softened by a low pass, with a little sine body.
B Horn(float hz, float seconds) {
  B b = Synth::LowPass(Synth::Tone(W::Saw, hz, seconds, 0.6f), hz * 4);
  b = Synth::Mix(b, Synth::Tone(W::Sine, hz, seconds), 0.5f);
  return Shaped(std::move(b), 0.015f, 0.08f, 0.7f, seconds * 0.4f);
}

B Pluck(float hz, float seconds) { return Decayed(Synth::Tone(W::Triangle, hz, seconds), seconds * 0.25f); }

// Folds what rings past `seconds` back onto the start, so the loop has no seam.
B WrapAdd(const B& b, float seconds) {
  B out(size_t(Synth::Frames(seconds)), 0.0f);
  for (size_t i = 0; i < b.size(); ++i) out[i % out.size()] += b[i];
  return out;
}

// For noise, a crossfade of the tail into the head: adding would double its level there.
B WrapFade(const B& b, float seconds) {
  const size_t n = size_t(Synth::Frames(seconds)), fade = b.size() - n;
  B out(b.begin(), b.begin() + long(n));
  for (size_t i = 0; i < fade; ++i) {
    const float t = float(i) / float(fade);
    out[i] = out[i] * std::sqrt(t) + b[n + i] * std::sqrt(1 - t);
  }
  return out;
}

B Chirp(float fromHz, float toHz, float seconds) {
  return Shaped(Synth::Sweep(W::Sine, fromHz, toHz, seconds), seconds * 0.2f, seconds * 0.3f, 0.5f, seconds * 0.4f);
}

}  // namespace

B ThemeSounds::LevelComplete() {
  // Up the major triad in quick steps to a held octave chord.
  B out;
  const int steps[] = {-9, -5, -2, 3};  // C5 E5 G5 C6 from A4
  for (int i = 0; i < 4; ++i) out = Synth::Mix(out, Horn(Note(steps[i]), 0.14f), 0.8f, 0.11f * float(i));
  B chord = Horn(Note(3), 0.9f);
  chord = Synth::Mix(chord, Horn(Note(7), 0.9f), 0.6f);
  chord = Synth::Mix(chord, Horn(Note(-9), 0.9f), 0.6f);
  out = Synth::Mix(out, chord, 0.9f, 0.46f);
  return Synth::Mix(out, Decayed(Synth::Tone(W::Sine, Note(27), 0.5f, 0.25f), 0.15f), 1, 0.46f);
}

B ThemeSounds::GameOver() {
  // Down a minor line, slowing, the last note sagging flat.
  B out;
  const int steps[] = {-2, -4, -5, -9};  // G5 F5 E5 C5 from A4, over a minor colour
  const float at[] = {0, 0.22f, 0.46f, 0.74f};
  for (int i = 0; i < 3; ++i) out = Synth::Mix(out, Horn(Note(steps[i]), 0.24f), 0.8f, at[i]);
  B sag = Shaped(Synth::LowPass(Synth::Sweep(W::Saw, Note(-9), Note(-11), 0.9f, 0.6f), 1400), 0.02f, 0.1f, 0.7f, 0.5f);
  out = Synth::Mix(out, sag, 0.9f, at[3]);
  return Synth::Mix(out, Decayed(Synth::Tone(W::Sine, Note(-33), 1.0f), 0.35f), 0.6f, at[3]);
}

B ThemeSounds::GateBurst() {
  // A deep thump, splintering wood and a long rumble of falling timber.
  B thump = Decayed(Synth::Sweep(W::Sine, 90, 30, 0.8f), 0.22f);
  B crack = Decayed(Synth::HighPass(Synth::Noise(0.25f, 1, 901), 900), 0.04f);
  B rumble = Shaped(Synth::LowPass(Synth::Noise(1.6f, 1, 902), 350), 0.02f, 0.2f, 0.6f, 1.0f);
  B out = Synth::Mix(Synth::Mix(thump, crack, 0.8f), rumble, 0.9f, 0.03f);
  for (int i = 0; i < 4; ++i) {
    B knock = Decayed(Synth::Sweep(W::Sine, 160 - 20 * float(i), 60, 0.2f), 0.05f);
    out = Synth::Mix(out, Synth::Mix(knock, Decayed(Synth::LowPass(Synth::Noise(0.15f, 1, 910 + uint64_t(i)), 700), 0.04f), 0.7f),
                     0.5f, 0.25f + 0.21f * float(i));
  }
  return out;
}

B ThemeSounds::Tap() {
  // A soft wooden tick: a short low sine with a breath of noise, no hard edge.
  B tick = Shaped(Synth::Tone(W::Sine, 660, 0.06f), 0.003f, 0.02f, 0.2f, 0.03f);
  return Synth::Mix(tick, Decayed(Synth::LowPass(Synth::Noise(0.04f, 1, 920), 2500), 0.006f), 0.3f);
}

B ThemeSounds::MusicBed() {
  // C, G, A minor, F: a pad, a bass on the beat and a plucked line in eighths.
  const float beat = 0.6f, bar = 4 * beat;
  const int chords[4][3] = {{-9, -5, -2}, {-14, -10, -7}, {-12, -9, -5}, {-16, -12, -9}};
  B out = Synth::Silence(kMusicSeconds + 1.0f);
  for (int c = 0; c < 4; ++c) {
    const float start = bar * float(c);
    for (int k = 0; k < 3; ++k) {
      B pad = Synth::LowPass(Synth::Tone(W::Triangle, Note(chords[c][k] - 12), bar + 0.4f, 0.5f), 900);
      out = Synth::Mix(out, Shaped(std::move(pad), 0.35f, 0.3f, 0.8f, 0.6f), 0.5f, start);
    }
    for (int b = 0; b < 4; ++b)
      out = Synth::Mix(out, Pluck(Note(chords[c][0] - 24), beat * 0.9f), 0.6f, start + beat * float(b));
    const int line[8] = {0, 1, 2, 1, 2, 0, 1, 2};
    for (int e = 0; e < 8; ++e)
      out = Synth::Mix(out, Pluck(Note(chords[c][line[e]]), 0.28f), 0.25f, start + beat * 0.5f * float(e));
  }
  return WrapAdd(out, kMusicSeconds);
}

B ThemeSounds::FieldAmbience() {
  const float total = kAmbienceSeconds + 1.0f;
  B wind = Synth::LowPass(Synth::HighPass(Synth::Noise(total, 1, 930), 120), 700);
  // Gusts: a slow swell that repeats a whole number of times in the loop.
  for (size_t i = 0; i < wind.size(); ++i) {
    const float t = float(i) / Synth::kSampleRate;
    wind[i] *= 0.55f + 0.3f * std::sin(2 * 3.14159265f * t * 2 / kAmbienceSeconds) +
               0.15f * std::sin(2 * 3.14159265f * t * 5 / kAmbienceSeconds);
  }
  B out = WrapFade(wind, kAmbienceSeconds);
  // A few birds, well inside the loop so none is cut at the seam.
  const float at[] = {1.3f, 1.5f, 4.8f, 7.2f, 7.35f, 7.5f, 10.1f};
  const float hz[] = {3200, 3600, 2600, 4000, 3800, 4200, 2900};
  for (int i = 0; i < 7; ++i) {
    B call = Synth::Mix(Chirp(hz[i], hz[i] * 1.3f, 0.09f), Chirp(hz[i] * 1.2f, hz[i] * 0.9f, 0.07f), 0.7f, 0.08f);
    out = Synth::Mix(out, call, 0.35f, at[i]);
  }
  return out;
}

void ThemeSounds::Register() {
  AudioClips::Register(kMusicClip, [] { return MusicBed(); });
  AudioClips::Register(kAmbienceClip, [] { return FieldAmbience(); });
}

}  // namespace wb
