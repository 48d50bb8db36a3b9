// The battlefield objects at work. Placing a level with every kind of them (the catalogue's
// largest level with 30 direction points, counting volumes, death zones, ponds, 5 traps, chests,
// coin targets, companions and the princess's tower), and one frame of 100 walking enemies
// passing 30 path triggers under 5 hanging traps, beside the same frame without the objects.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/BattlefieldObjectsBuilder.h"
#include "content/LevelCatalogue.h"
#include "content/LevelTemplateBuilder.h"
#include "content/enemies/EnemyTemplates.h"
#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "core/UpdateManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Storage.h"

using namespace wb;

namespace {

// The largest level of the catalogue, crowded with every battlefield object.
LevelData CrowdedLevel() {
  LevelCatalogue cat = LevelCatalogue::Load(LevelCatalogue::DefaultDirectory());
  // The catalogue must hold at least one level. The first is the starting choice, so a result
  // exists even if no level has enemies.
  LevelData d = cat.Levels.front();
  size_t most = 0;
  for (const LevelData& l : cat.Levels) {
    size_t n = 0;
    for (const LevelWave& w : l.EnemiesInformation) n += w.Enemies.size();
    // A strict comparison, so of several equally large levels the earliest is kept.
    if (n > most) most = n, d = l;
  }
  d.PrincessLevel = true;
  d.BonusLevel = false;
  // Six columns by five rows: x runs from -15 to 15 and z from 8 to 40. All of them lead to the
  // level's first point, so the level needs at least one.
  for (int i = 0; i < 30; ++i)
    d.directionPoints.push_back({{float(i % 6) * 6 - 15, 1.5f, 8 + float(i / 6) * 8}, {}, {5, 3, 1}, d.points[0].name, true});
  for (int i = 0; i < 4; ++i) {
    d.countingVolumes.push_back({{-30, 1.5f, 10 + float(i) * 10}, {}, {6, 3, 1}});
    d.deathZones.push_back({{30, 0.5f, 10 + float(i) * 10}, {}, {4, 1, 4}});
    d.water.push_back({{-20 + float(i) * 12, 0.1f, 60}, 0, {8, 5}, 1});
    d.chests.push_back({{-9 + float(i) * 6, 0, 30}, {0, 180, 0}});
    d.companions.push_back({{-12 + float(i) * 8, 0, 12}, {0, 180, 0}});
  }
  // Even indices are logs and odd ones rocks, giving three loads of logs and two of rocks, so both
  // kinds are placed.
  for (int i = 0; i < 5; ++i) d.traps.push_back({{-16 + float(i) * 8, 0, 20}, 0, 5, 6, i % 2 ? "rocks" : "logs"});
  for (int i = 0; i < 12; ++i) d.coinTargets.push_back({{-22 + float(i) * 4, 3, 40}});
  return d;
}

// Owns the runtime and the level template shared by a bench's iterations. The store is declared
// before the runtime and so outlives it.
struct Field {
  PrefsStore store;
  std::unique_ptr<Runtime> rt;
  Ref<LevelInfo> levelTemplate;

  Field() {
    PrefsStore::SetCurrent(&store);
    Log::SetQuiet(true);
    rt = std::make_unique<Runtime>();
    rt->RegisterScene("Battlefield Bench", [](SceneBuild&) {});
    EnemyTemplates::Get();
    // The level is built among the runtime's templates rather than in a scene, because it is used
    // again after each scene load.
    ScopedBuildTarget templates(rt->templates());
    levelTemplate = &LevelTemplateBuilder::Build(CrowdedLevel(), &EnemyTemplates::MakeLevelEnemy);
  }
  ~Field() {
    // The runtime goes first, while the store is still the current one, so anything torn down with
    // it can still reach the store.
    rt.reset();
    PrefsStore::SetCurrent(nullptr);
    Log::SetQuiet(false);
  }
  // A fresh scene with the managers a level needs.
  UpdateManager& Scene() {
    rt->LoadSceneImmediately("Battlefield Bench");
    GameObject::Create("GameKeys")->AddComponent<GameKeys>();
    UpdateManager& um = GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
    GameObject::Create("GameManager")->AddComponent<GameManager>().BloodPrefab = EnemyTemplates::Get().Blood;
    EnemyTemplates::Get().FillEnemyManager(GameObject::Create("EnemyManager")->AddComponent<EnemyManager>());
    auto& lm = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    // Disabled so that its own updates don't run; the benches only need its instance and set
    // CurrentLevel themselves.
    lm.SetEnabled(false);
    GameObject::Create("Ground")->AddComponent<GroundCollider>();
    return um;
  }
};

void BM_PlaceLevelWithEveryBattlefieldObject(benchmark::State& state) {
  Field field;
  for (auto _ : state) {
    // Loading the scene and creating the managers is left out of the timing. What counts is the
    // copy of the template, its enemies, the activation and the first frame.
    state.PauseTiming();
    field.Scene();
    state.ResumeTiming();
    LevelInfo* level = Instantiate(*field.levelTemplate, Vector3::zero(), Quaternion::identity());
    // Set before the level is activated and the frame runs, because a chest's Start looks up the
    // current level to register itself.
    LevelManager::instance->CurrentLevel = level;
    level->createEnemies();
    level->gameObject().SetActive(true);
    // The first frame belongs to the cost of placing, since Start methods such as the chests' run
    // there.
    field.rt->Frame();
  }
}
BENCHMARK(BM_PlaceLevelWithEveryBattlefieldObject)->Unit(benchmark::kMillisecond);

// 100 foot soldiers walking at the gate, with or without 30 path triggers on their way and 5
// traps over them.
void Walkers(Field& field, bool objects) {
  UpdateManager& um = field.Scene();
  Transform* gate = &GameObject::Create("Gate")->transform();
  if (objects) {
    // A bare level with only triggers and traps, so the difference between the two runs comes from
    // these objects and not from a whole level's content.
    LevelInfo& level = GameObject::Create("Level")->AddComponent<LevelInfo>();
    LevelManager::instance->CurrentLevel = &level;
    LevelData d;
    // Rows at z 10 to 34, between the gate at the origin and the enemies, who start at z 40 or
    // beyond.
    for (int i = 0; i < 30; ++i) d.directionPoints.push_back({{float(i % 6) * 6 - 15, 1.5f, 10 + float(i / 6) * 6}, {}, {5, 3, 1}, "gate", true});
    for (int i = 0; i < 5; ++i) d.traps.push_back({{-16 + float(i) * 8, 0, 30}, 0, 5, 6, "logs"});
    // Every target name resolves to the gate, so the triggers don't send the walkers anywhere
    // else.
    BattlefieldObjectsBuilder::Build(d, level, [gate](const std::string&) { return gate; });
  }
  const EnemyType::Type kinds[] = {EnemyType::NormalEnemyWithWeapon, EnemyType::VickingEnemyWithWeaponShield,
                                   EnemyType::RomanEnemyWithWeapon, EnemyType::SaxonEnemyWithNoWeapon,
                                   EnemyType::BarbarianVickingEnemyWithWeapon};
  for (int i = 0; i < 100; ++i) {
    EnemyType t;
    // The kinds take turns, so there are twenty of each, and the pool has to supply them all.
    t.enemyType = kinds[i % 5];
    EnemyController* e = EnemyManager::instance->GetEnemyPrefab(t);
    // Ten rows of ten, 3 apart: number 37 stands at x = 7 × 3 - 15 = 6 and z = 40 + 3 × 3 = 49.
    // The half turn faces them towards the gate.
    e->transform().SetPositionAndRotation({float(i % 10) * 3 - 15, 0, 40 + float(i / 10) * 3}, Quaternion::Euler(0, 180, 0));
    e->Direction = gate;
    um.RegisterSlicedUpdate(e);
  }
  // These frames run before the timed loop, so first-frame work such as Start isn't measured.
  field.rt->Frames(30);
  GameManager::instance->SetGamePlayState();
}

void BM_FrameWithThirtyTriggersFiveTrapsAndHundredEnemies(benchmark::State& state) {
  Field field;
  Walkers(field, state.range(0) != 0);
  // The field isn't reset between iterations: the same walkers carry on from frame to frame, so
  // the result is an average over their progress.
  for (auto _ : state) field.rt->Frame();
  state.counters["objects"] = double(state.range(0));
}
// Argument 0 is the plain walk and 1 adds the triggers and traps; the gap between the two is what
// the objects cost per frame.
BENCHMARK(BM_FrameWithThirtyTriggersFiveTrapsAndHundredEnemies)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
