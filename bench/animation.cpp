// Animation pass cost: 100 animators on 20-bone rigs, as a crowded wave of enemies would be.
// Goal: one pass under 0.5 ms. "allocs/frame" must stay 0: sampling must not allocate.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/Log.h"
#include "platform/Scene.h"

// Counts every allocation of the program. GCC takes the malloc/free pair inside the replaced
// operators for a mismatch once they are inlined; they are the matching pair here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<size_t> g_allocations{0};
}  // namespace

void* operator new(size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

using namespace wb;

namespace {

constexpr int kAnimators = 100;
constexpr float kFrame = 1.0f / 60.0f;

// A humanoid-ish tree of 20 bones: name and parent (-1: under the model).
struct BoneDef { const char* name; int parent; };
constexpr BoneDef kBones[] = {
    {"Hips", -1},     {"Spine", 0},     {"Chest", 1},     {"Neck", 2},      {"Head", 3},
    {"ShoulderL", 2}, {"ArmL", 5},      {"ForeArmL", 6},  {"HandL", 7},     {"ShoulderR", 2},
    {"ArmR", 9},      {"ForeArmR", 10}, {"HandR", 11},    {"UpLegL", 0},    {"LegL", 13},
    {"FootL", 14},    {"UpLegR", 0},    {"LegR", 16},     {"FootR", 17},    {"ToeR", 18},
};
constexpr int kBoneCount = int(std::size(kBones));

std::vector<std::string> BonePaths() {
  std::vector<std::string> paths(kBoneCount);
  for (int i = 0; i < kBoneCount; ++i)
    paths[size_t(i)] = kBones[i].parent < 0 ? kBones[i].name : paths[size_t(kBones[i].parent)] + "/" + kBones[i].name;
  return paths;
}

// Every bone keyed: two position keys and five rotation keys over a one-second loop.
std::shared_ptr<const AnimationClip> MakeClip(const char* name, float swing) {
  ClipBuilder b(name);
  b.Length(1).Loop().Event(0.5f, "HitOnDoor");
  for (const std::string& path : BonePaths()) {
    b.Position(path, 0, {0, 0.1f, 0}).Position(path, 1, {0, 0.12f, 0});
    for (int k = 0; k <= 4; ++k) b.Rotation(path, k * 0.25f, Vector3{swing * (k % 2 ? 1.0f : -1.0f), 0, 0});
  }
  return b.Build();
}

GameObject* MakeRig(int index) {
  GameObject* model = GameObject::Create("Model" + std::to_string(index));
  std::vector<Transform*> bones;
  for (const BoneDef& d : kBones)
    bones.push_back(&GameObject::Create(d.name, d.parent < 0 ? &model->transform() : bones[size_t(d.parent)])->transform());
  return model;
}

void RunPass(benchmark::State& state, std::shared_ptr<const AnimationControllerAsset> controller, bool flipEveryFewFrames) {
  Log::SetQuiet(true);
  Runtime rt;
  std::vector<Animator*> animators;
  for (int i = 0; i < kAnimators; ++i) {
    auto& a = MakeRig(i)->AddComponent<Animator>(controller);
    a.speed = 0.8f + 0.004f * float(i);  // spread the phases
    animators.push_back(&a);
  }
  AnimationSystem& system = rt.activeScene().System<AnimationSystem>();
  for (int i = 0; i < 10; ++i) system.Advance(kFrame);  // bind and settle

  size_t before = g_allocations.load();
  int64_t frames = 0;
  for (auto _ : state) {
    if (flipEveryFewFrames && frames % 6 == 0)
      for (Animator* a : animators) a->SetInteger("AnimationCategory", int(frames / 6 % 2));
    system.Advance(kFrame);
    ++frames;
  }
  state.counters["allocs/frame"] = double(g_allocations.load() - before) / double(std::max<int64_t>(frames, 1));
  state.counters["animators"] = kAnimators;
  state.counters["bones"] = kBoneCount;
}

void BM_Pass_100Animators20Bones(benchmark::State& state) {
  RunPass(state, ControllerBuilder("Loop").State("Walk", MakeClip("Walk", 30)).Build(), false);
}
BENCHMARK(BM_Pass_100Animators20Bones)->Unit(benchmark::kMicrosecond);

// Always cross-fading: the category flips every 6 frames and the fade lasts 0.2 s.
void BM_Pass_100Animators20Bones_Fading(benchmark::State& state) {
  auto controller = ControllerBuilder("Fading")
                        .Int("AnimationCategory")
                        .CrossFade(0.2f)
                        .State("Walk", MakeClip("Walk", 30))
                        .State("Run", MakeClip("Run", 50))
                        .AnyState("Walk").WhenEquals("AnimationCategory", 0)
                        .AnyState("Run").WhenEquals("AnimationCategory", 1)
                        .Build();
  RunPass(state, controller, true);
}
BENCHMARK(BM_Pass_100Animators20Bones_Fading)->Unit(benchmark::kMicrosecond);

// The enemy controller's shape: 20 families x 4 actions selected by two ints through 80
// any-state transitions, with the parameters rewritten every 6 frames.
void BM_Pass_100Animators20Bones_80Transitions(benchmark::State& state) {
  ControllerBuilder b("Enemy");
  b.Int("EnemyType").Int("AnimationCategory").CrossFade(0.15f);
  auto walk = MakeClip("Walk", 30), run = MakeClip("Run", 50);
  for (int family = 0; family < 20; ++family)
    for (int action = 0; action < 4; ++action) {
      std::string name = "F" + std::to_string(family) + "A" + std::to_string(action);
      b.State(name, action % 2 ? run : walk);
    }
  for (int family = 0; family < 20; ++family)
    for (int action = 0; action < 4; ++action)
      b.AnyState("F" + std::to_string(family) + "A" + std::to_string(action))
          .WhenEquals("EnemyType", family)
          .WhenEquals("AnimationCategory", action);
  RunPass(state, b.Build(), true);
}
BENCHMARK(BM_Pass_100Animators20Bones_80Transitions)->Unit(benchmark::kMicrosecond);

}  // namespace
