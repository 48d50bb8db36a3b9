// Per-frame costs of effects and sound: stepping a battlefield's worth of particle systems and
// trails, and mixing a frame of sound on a real device.
#include <benchmark/benchmark.h>

#include "content/EffectLooks.h"
#include "content/GenericSounds.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Scene.h"

using namespace wb;

namespace {

// 60 looping fire/smoke/poison emitters (about 20–40 particles each once warm) and 100 flying
// arrows with trails: a busy level.
void BM_EffectsRenderPhase(benchmark::State& state) {
  Runtime rt;
  EffectLooks::Register();
  const char* const kinds[] = {EffectLooks::kFire, EffectLooks::kSmoke, EffectLooks::kPoison};
  for (int i = 0; i < 60; ++i) GameObject::Create("fx")->AddComponent<ParticleSystem>(kinds[i % 3]);
  std::vector<Transform*> arrows;
  for (int i = 0; i < 100; ++i) {
    GameObject* a = GameObject::Create("arrow");
    a->AddComponent<TrailRenderer>();
    arrows.push_back(&a->transform());
  }
  rt.Frames(120);
  RenderWorld& world = *RenderWorld::Of(rt.activeScene());
  for (auto _ : state) {
    for (Transform* t : arrows) t->Translate({0, 0, 0.5f});
    world.OnPhase(FramePhase::Render, 1.0f / 60);
  }
  int particles = 0;
  for (ParticleSystem* ps : world.particleSystems()) particles += ps->particleCount();
  state.counters["particles"] = particles;
}
BENCHMARK(BM_EffectsRenderPhase);

struct QueueDevice final : AudioDevice {
  int queued = 0;
  bool Open(int, int) override { return true; }
  void Close() override {}
  int sampleRate() const override { return 48000; }
  int queuedFrames() const override { return queued; }
  void Queue(std::span<const float> s) override { benchmark::DoNotOptimize(s.data()); }
};

// One frame (800 frames at 48 kHz) of 32 positioned voices.
void BM_MixAFrame(benchmark::State& state) {
  GenericSounds::Register();
  AudioClipRef clip = AudioClips::Get("explosion");
  std::vector<AudioVoice> voices(32);
  for (size_t i = 0; i < voices.size(); ++i) {
    voices[i].clip = clip;
    voices[i].loop = true;
    voices[i].spatialBlend = 1;
    voices[i].position = {float(i), 0, 10};
  }
  std::vector<float> out(1600);
  for (auto _ : state) {
    AudioMixer::Mix(voices, {}, 48000, 1, out, 800);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixAFrame);

}  // namespace
