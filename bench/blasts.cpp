// The arrow kinds that act where they strike: a frame with a sky full of arrows while ten blasts go
// off among crates (their swollen volumes, effects and pushes), and a thunder chain hopping among
// a hundred standing soldiers, against the same frame without the chain.
#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"
#include "bench/BenchWorld.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "content/PlayerRig.h"
#include "content/SoundBanks.h"
#include "content/enemies/EnemyTemplates.h"
#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "core/UpdateManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyDemage.h"
#include "enemies/EnemyManager.h"
#include "interface/SoundManager.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Storage.h"
#include "player/ArrowSkinManager.h"
#include "player/LaunchArrow.h"
#include "player/PlayerCamera.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"
#include "player/StickToGround.h"
#include "player/ThunderArrow.h"

using namespace wb;


namespace {

struct Field : bench::Managers {
  PlayerRig::Parts parts;

  explicit Field(int pool) {
    SoundBanks::FillSoundManager(GameObject::Create("SoundManager")->AddComponent<SoundManager>());
    auto& lm = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    lm.SetEnabled(false);
    lm.CurrentLevel = &GameObject::Create("Level")->AddComponent<LevelInfo>();
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<GroundCollider>();
    ground->AddComponent<StickToGround>();
    parts = PlayerRig::Build(nullptr, pool);
    parts.manager->transform().SetPosition({0, 6.5f, -2.5f});
    rt->Frame();
    gm->SetGamePlayState();
    rt->Frames(100);  // past the first reload
  }
  void Volley(int n) { bench::Volley(parts, *rt, n); }
  ArrowInfo& Landed(int kind, int index, Vector3 at) {
    ArrowInfo& A = *ArrowSkinManager::instance->arrowsList[size_t(kind)].arrows[size_t(index)];
    A.gameObject().SetActive(true);
    A.ResetArrow();
    A.rig->SetIsKinematic(true);
    A.col->SetEnabled(false);
    A.transform().SetPosition(at);
    return A;
  }
};

// One whole frame with 300 arrows in flight while ten nuke blasts go off among forty crates: a
// fresh set of blasts every half second, so every frame has blasts swelling, pushing or ending.
void BM_FrameWith300ArrowsAnd10Blasts(benchmark::State& state) {
  Field f(300);
  GameKeys::instance->SetArrowSkin(2);
  ArrowSkinManager::instance->SetArrowSkinIndex();
  std::vector<Vector3> spots;
  for (int i = 0; i < 10; ++i) spots.push_back({float(i % 5) * 6 - 12, 0, 14 + float(i / 5) * 6});
  for (const Vector3& s : spots)
    for (int k = 0; k < 4; ++k) {
      GameObject* crate = GameObject::Create("Crate");
      crate->transform().SetPosition(s + Vector3{float(k % 2) - 0.5f, 0.25f, float(k / 2) - 0.5f});
      crate->AddComponent<BoxCollider>().SetSize(Vector3::one() * 0.5f);
      crate->AddComponent<Rigidbody>().SetMass(5);
    }
  GameKeys::instance->SetArrowSkin(0);  // the volleys fly normal arrows; the blasts are nukes
  f.parts.launcher->UpdateMyArrows();
  GameKeys::instance->SetArrowSkin(2);
  int frames = 0, round = 0;
  const long before = bench::allocations.load();
  for (auto _ : state) {
    if (frames % 120 == 0) {
      state.PauseTiming();
      f.Volley(300);
      state.ResumeTiming();
    }
    if (frames % 30 == 0) {
      state.PauseTiming();
      for (size_t i = 0; i < spots.size(); ++i)
        ArrowSkinManager::instance->EffectOfArrowDamage(f.Landed(2, int((size_t(round) * spots.size() + i) % 300), spots[i]), false);
      ++round;
      state.ResumeTiming();
    }
    ++frames;
    f.rt->Frame();
  }
  state.counters["blasts"] = 10;
  state.counters["allocs_per_frame"] = double(bench::allocations.load() - before) / double(frames);
}
BENCHMARK(BM_FrameWith300ArrowsAnd10Blasts)->Unit(benchmark::kMicrosecond);

// A hundred standing soldiers who live through every hit, in a 10 × 10 grid 1.5 m apart.
std::vector<EnemyController*> Crowd(Field& f) {
  std::vector<EnemyController*> crowd;
  for (int i = 0; i < 100; ++i) {
    EnemyType t;
    t.enemyType = EnemyType::NormalEnemyNoWeapon;
    EnemyController* e = f.em->GetEnemyPrefab(t);
    e->transform().SetPositionAndRotation({float(i % 10) * 1.5f - 7, 0, 12 + float(i / 10) * 1.5f}, Quaternion::Euler(0, 180, 0));
    e->dontmove = true;
    e->MaxHitToTake = 1 << 30;
    crowd.push_back(e);
  }
  f.rt->Frames(30);
  return crowd;
}

// The frame with the crowd and a thunder chain always running: every 1.6 s a new thunder arrow
// strikes a soldier in the middle and its lightning hops on to three more.
void BM_ThunderChainAmongHundredSoldiers(benchmark::State& state) {
  Field f(8);
  GameKeys::instance->SetArrowSkin(3);
  ArrowSkinManager::instance->SetArrowSkinIndex();
  std::vector<EnemyController*> crowd = Crowd(f);
  int frames = 0, shot = 0, hops = 0;
  for (auto _ : state) {
    if (frames % 96 == 0) {
      state.PauseTiming();
      EnemyController& target = *crowd[size_t(44 + shot % 3)];
      ArrowInfo& A = f.Landed(3, shot++ % 8, target.transform().position() + Vector3{0, 1, 0});
      for (EnemyDemage* d : target.gameObject().GetComponentsInChildren<EnemyDemage>())
        if (!d->Head && !d->Shield) {
          d->Result(nullptr, &A);
          break;
        }
      state.ResumeTiming();
    }
    ++frames;
    f.rt->Frame();
  }
  for (EnemyController* e : crowd) hops += e->Hits > 0;
  state.counters["struck"] = hops;
}
BENCHMARK(BM_ThunderChainAmongHundredSoldiers)->Unit(benchmark::kMicrosecond);

// The same frame without the chain, to subtract.
void BM_HundredStandingSoldiers(benchmark::State& state) {
  Field f(8);
  std::vector<EnemyController*> crowd = Crowd(f);
  for (auto _ : state) f.rt->Frame();
}
BENCHMARK(BM_HundredStandingSoldiers)->Unit(benchmark::kMicrosecond);

// The frame with 300 arrows in flight alone, to subtract from the one with blasts.
void BM_FrameWith300ArrowsNoBlasts(benchmark::State& state) {
  Field f(300);
  f.Volley(300);
  int frames = 0;
  long allocations = 0;
  for (auto _ : state) {
    if (++frames % 120 == 0) {
      state.PauseTiming();
      f.Volley(300);
      state.ResumeTiming();
    }
    const long before = bench::allocations.load();
    f.rt->Frame();
    allocations += bench::allocations.load() - before;
  }
  state.counters["allocs_per_frame"] = double(allocations) / double(frames);
}
BENCHMARK(BM_FrameWith300ArrowsNoBlasts)->Unit(benchmark::kMicrosecond);

}  // namespace
