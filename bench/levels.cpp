// Placing a level: copying its template under "Level Parent" and making every enemy of every
// wave up front, each with its 3 pooled blood effects, for the largest level of the catalogue.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/LevelTemplates.h"
#include "core/GameKeys.h"
#include "core/LevelManager.h"
#include "core/UpdateManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "platform/Effects.h"
#include "platform/Log.h"
#include "platform/Storage.h"

using namespace wb;

namespace {

// An enemy-sized template: a root with its controller and an 11-part body of primitives. The
// blood pool is made per copy, as a new enemy does when it is created.
GameObject* EnemyTemplate(Runtime& rt, EnemyType::Type kind) {
  ScopedBuildTarget t(rt.templates());
  GameObject* root = GameObject::Create("enemy");
  root->tag = "Enemy";
  root->AddComponent<EnemyController>().MyType.enemyType = kind;
  GameObject* model = GameObject::Create("Model", &root->transform());
  Transform* hips = &GameObject::Create("Hips", &model->transform())->transform();
  const char* bones[] = {"Spine", "Head", "ArmL", "ForearmL", "ArmR", "ForearmR", "LegL", "ShinL", "LegR", "ShinR"};
  for (const char* b : bones) {
    GameObject* bone = GameObject::Create(b, hips);
    bone->AddComponent<MeshRenderer>(PrimitiveType::Capsule, Color::gray());
  }
  return root;
}

class BloodPool : public Component {
  WB_COMPONENT(BloodPool)
 public:
  Ref<GameObject> bloodTemplate;
  std::vector<Ref<ParticleSystem>> MyBloodList;
  void Awake() override {
    for (int i = 0; i < 3; ++i) {
      GameObject* blood = Instantiate(*bloodTemplate, Vector3::zero(), Quaternion::identity());
      MyBloodList.push_back(blood->GetComponent<ParticleSystem>());
      blood->SetActive(false);
    }
  }
};

struct Game {
  PrefsStore store;
  std::unique_ptr<Runtime> rt;
  size_t largest = 0;
  int enemies = 0;

  Game() {
    PrefsStore::SetCurrent(&store);
    Log::SetQuiet(true);
    rt = std::make_unique<Runtime>();
    GameObject* blood;
    {
      ScopedBuildTarget t(rt->templates());
      blood = GameObject::Create("Blood");
      blood->AddComponent<ParticleSystem>(ParticlePreset::Blood);
    }
    LevelTemplates& lt = LevelTemplates::Get();
    for (size_t i = 0; i < lt.Levels.size(); ++i) {
      int n = 0;
      for (auto& w : lt.Levels[i]->EnemiesInformation) n += int(w.Enemies.size());
      if (n > enemies) enemies = n, largest = i;
    }
    templates.resize(EnemyType::kKinds);
    for (int k = 0; k < EnemyType::kKinds; ++k)
      for (int i = 0; i < 3; ++i) {
        GameObject* e = EnemyTemplate(*rt, EnemyType::Type(k));
        e->AddComponent<BloodPool>().bloodTemplate = blood;
        templates[size_t(k)].push_back(e->GetComponent<EnemyController>());
      }
  }
  ~Game() {
    rt.reset();
    PrefsStore::SetCurrent(nullptr);
  }
  std::vector<std::vector<Ref<EnemyController>>> templates;

  // A gameplay scene with the managers the placement needs; the level goes in at the next frame.
  LevelManager& Scene() {
    rt->LoadSceneImmediately("Level Bench");
    GameObject::Create("GameKeys")->AddComponent<GameKeys>();
    GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
    EnemyManager& em = GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
    for (int k = 0; k < EnemyType::kKinds; ++k)
      for (auto& t : templates[size_t(k)]) em.PrefabsOf(EnemyType::Type(k))->Prefabs.push_back({t});
    LevelManager& lm = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    LevelTemplates::Get().FillLevelManager(lm);
    lm.TestLevel = true;
    lm.levelnumber = int(largest);
    return lm;
  }
};

void BM_PlaceLargestLevel(benchmark::State& state) {
  Game game;
  game.rt->RegisterScene("Level Bench", [](SceneBuild&) {});
  for (auto _ : state) {
    state.PauseTiming();
    LevelManager& lm = game.Scene();
    state.ResumeTiming();
    game.rt->Frame();  // LevelManager's first frame: order, placement, every enemy made
    benchmark::DoNotOptimize(lm.CurrentLevel.get());
  }
  state.counters["enemies"] = game.enemies;
}
BENCHMARK(BM_PlaceLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
