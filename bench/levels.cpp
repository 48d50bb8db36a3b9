// Placing a level: copying its template under "Level Parent" and making every enemy of every
// wave up front from the game's enemy templates, each with its 3 pooled blood effects, for the
// largest level of the catalogue.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/LevelTemplates.h"
#include "content/enemies/EnemyTemplates.h"
#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/UpdateManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "platform/Log.h"
#include "platform/Storage.h"

using namespace wb;

namespace {

struct Game {
  PrefsStore store;
  std::unique_ptr<Runtime> rt;
  size_t largest = 0;
  int enemies = 0;

  Game() {
    PrefsStore::SetCurrent(&store);
    Log::SetQuiet(true);
    rt = std::make_unique<Runtime>();
    rt->RegisterScene("Level Bench", [](SceneBuild&) {});
    EnemyTemplates::Get();
    LevelTemplates& lt = LevelTemplates::Get(&EnemyTemplates::MakeLevelEnemy);
    for (size_t i = 0; i < lt.Levels.size(); ++i) {
      int n = 0;
      for (auto& w : lt.Levels[i]->EnemiesInformation) n += int(w.Enemies.size());
      if (n > enemies) enemies = n, largest = i;
    }
  }
  ~Game() {
    rt.reset();
    PrefsStore::SetCurrent(nullptr);
  }

  // A scene with the managers the placement needs; the level goes in at its next frame.
  LevelManager& Scene() {
    rt->LoadSceneImmediately("Level Bench");
    GameObject::Create("GameKeys")->AddComponent<GameKeys>();
    GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
    GameObject::Create("GameManager")->AddComponent<GameManager>().BloodPrefab = EnemyTemplates::Get().Blood;
    EnemyTemplates::Get().FillEnemyManager(GameObject::Create("EnemyManager")->AddComponent<EnemyManager>());
    LevelManager& lm = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    LevelTemplates::Get().FillLevelManager(lm);
    lm.TestLevel = true;
    lm.levelnumber = int(largest);
    return lm;
  }
};

void BM_PlaceLargestLevel(benchmark::State& state) {
  Game game;
  int made = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LevelManager& lm = game.Scene();
    state.ResumeTiming();
    game.rt->Frame();  // LevelManager's first frame: order, placement, every enemy made
    state.PauseTiming();
    made = 0;
    for (auto& w : lm.CurrentLevel->EnemiesInformation)
      for (auto& e : w.enemiesList) made += e && e->MyBloodList.size() == 3;
    state.ResumeTiming();
  }
  state.counters["enemies"] = made;
}
BENCHMARK(BM_PlaceLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
