/*
 * Mix clears the output, adds the voices sample by sample at the levels Gains works out, then
 * applies the limiter and a final clamp. Step says how many clip samples a device frame covers,
 * and Settle wraps or finishes a voice whose cursor has reached the end. Muted voices go through
 * Advance, which uses the same two helpers and so keeps them in time.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {
// Covers the rate difference as well as pitch: a 24000 Hz clip on a 48000 Hz device at pitch 1
// moves 0.5 samples per frame.
double Step(const AudioVoice& v, int deviceRate) {
  float pitch = std::isfinite(v.pitch) ? std::clamp(v.pitch, 0.0f, 8.0f) : 1.0f;
  return double(v.clip->frequency()) / double(std::max(1, deviceRate)) * double(pitch);
}
// Wraps or ends the voice once its cursor has run off the clip.
void Settle(AudioVoice& v) {
  const double n = double(v.clip->samples());
  if (v.cursor < n) return;
  // The remainder keeps a loop in time: with 100 samples, a cursor at 100.5 resumes at 0.5. An
  // empty clip finishes even when looping.
  if (v.loop && n > 0) v.cursor = std::fmod(v.cursor, n);
  else v.finished = true;
}
}  // namespace

float AudioMixer::Attenuation(float d, float minD, float maxD) {
  minD = std::max(minD, 1e-3f);
  maxD = std::max(maxD, minD);
  d = std::min(d, maxD);
  // With minDistance 2 and maxDistance 10, distance 4 gives 0.5, and 10 or more gives 0.2.
  return d <= minD ? 1.0f : minD / d;
}

void AudioMixer::Gains(const AudioVoice& v, const ListenerPose& l, float& left, float& right) {
  float blend = Mathf::Clamp01(v.spatialBlend);
  float g = Mathf::Clamp01(v.volume);
  float pan = 0;
  if (blend > 0) {
    Vector3 to = v.position - l.position;
    float d = to.magnitude();
    g *= Mathf::LerpUnclamped(1, Attenuation(d, v.minDistance, v.maxDistance), blend);
    if (d > 1e-4f) pan = Vector3::Dot(to / d, l.right) * blend;
  }
  // Panning only lowers the far side: pan 0.5 halves left and leaves right at g.
  left = g * std::min(1.0f, 1 - pan);
  right = g * std::min(1.0f, 1 + pan);
}

void AudioMixer::Mix(std::span<AudioVoice> voices, const ListenerPose& listener, int deviceRate, float master,
                     std::span<float> out, int frames, AudioLimiter* limiter) {
  frames = std::clamp(frames, 0, int(out.size() / 2));
  std::fill(out.begin(), out.begin() + 2 * frames, 0.0f);
  master = std::isfinite(master) ? std::clamp(master, 0.0f, 1.0f) : 0.0f;
  for (AudioVoice& v : voices) {
    if (!v.clip || v.paused || v.finished) continue;
    if (v.mute) {
      Advance(v, frames, deviceRate);
      continue;
    }
    // Must come before the loop, where an empty clip or a cursor at the end would index past the
    // data.
    Settle(v);
    if (v.finished) continue;
    float gl, gr;
    Gains(v, listener, gl, gr);
    gl *= master;
    gr *= master;
    const double step = Step(v, deviceRate);
    const std::span<const float> data = v.clip->data();
    const size_t n = data.size();
    float* o = out.data();
    for (int i = 0; i < frames && !v.finished; ++i) {
      size_t k = size_t(v.cursor);  // the cursor is always inside the clip here
      float t = float(v.cursor - double(k));
      float s = data[k] + ((k + 1 < n ? data[k + 1] : 0.0f) - data[k]) * t;
      o[2 * i] += s * gl;
      o[2 * i + 1] += s * gr;
      v.cursor += step;
      if (v.cursor >= double(n)) Settle(v);
    }
  }
  if (limiter) limiter->Process(out, frames);
  for (int i = 0; i < 2 * frames; ++i) out[size_t(i)] = std::clamp(out[size_t(i)], -1.0f, 1.0f);
}

void AudioMixer::Advance(AudioVoice& v, int frames, int deviceRate) {
  if (!v.clip || v.paused || v.finished || frames <= 0) return;
  v.cursor += Step(v, deviceRate) * frames;
  Settle(v);
}

}  // namespace wb
