#pragma once
// A gameplay scene for enemy tests: the managers enemies talk to, the enemy templates of every
// kind, a level with its gate area, and flat ground. Frames are stepped by hand.

#include <gtest/gtest.h>

#include "battlefield/GateAreaDetector.h"
#include "content/enemies/EnemyBody.h"
#include "content/SoundBanks.h"
#include "content/enemies/EnemyTemplates.h"
#include "core/GameCurrencyHandler.h"
#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "core/UpdateManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyDemage.h"
#include "enemies/EnemyManager.h"
#include "fixtures/GameScene.h"
#include "fixtures/LogWatch.h"
#include "interface/SoundManager.h"
#include "interface/UIManager.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "platform/Ui.h"

namespace wb {

class EnemyWorld : public ::testing::Test {
 protected:
  test::LogWatch log;  // outlives the runtime: fails the test on an error it did not expect
  PrefsStore store;
  test::CurrentPrefs current{store};
  Runtime rt;
  GameManager* gm = nullptr;
  UpdateManager* um = nullptr;
  EnemyManager* em = nullptr;
  UIManager* ui = nullptr;
  LevelInfo* level = nullptr;
  GateAreaDetector* gate = nullptr;

  void SetUp() override {
    EnemyTemplates& templates = EnemyTemplates::Get();
    GameObject::Create("GameKeys")->AddComponent<GameKeys>();
    gm = &GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->BloodPrefab = templates.Blood;
    GameObject::Create("GameCurrencyHandler")->AddComponent<GameCurrencyHandler>();
    um = &GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
    em = &GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
    templates.FillEnemyManager(*em);
    SoundBanks::FillSoundManager(GameObject::Create("SoundManager")->AddComponent<SoundManager>());
    ui = &GameObject::Create("UIManager")->AddComponent<UIManager>();
    ui->GamePlayBossEnemyHealthBar = &GameObject::Create("BossBar")->AddComponent<Image>();
    auto& lm = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    lm.SetEnabled(false);  // it only names the current level here; it places none
    level = &GameObject::Create("Level")->AddComponent<LevelInfo>();
    level->totalEnemiesToKill = 99;  // a win would go on to a gameplay scene this one does not have
    GameObject* area = GameObject::Create("Gate Area", &level->transform());
    area->transform().SetPosition({0, 2, 1.5f});
    auto& box = area->AddComponent<BoxCollider>();
    box.SetSize({6, 4, 3});
    box.SetIsTrigger(true);
    gate = &area->AddComponent<GateAreaDetector>();
    level->gateAreaDetector = gate;
    lm.CurrentLevel = level;
    GameObject::Create("Ground")->AddComponent<GroundCollider>();
    rt.Frame();
    gm->SetGamePlayState();
  }

  // A new enemy of the kind, sent as the level sends it: placed, enabled and ticked.
  EnemyController& Send(int kind, Vector3 at = {0, 0, 20}, bool run = false, int bossIndex = 0) {
    EnemyType t;
    t.enemyType = EnemyType::Type(kind);
    t.Run = run;
    t.BossIndex = bossIndex;
    EnemyController* e = em->GetEnemyPrefab(t);
    EXPECT_NE(e, nullptr) << "kind " << kind;
    e->gameObject().SetActive(false);
    e->transform().SetParent(&em->transform());
    e->transform().SetPositionAndRotation(at, Quaternion::Euler(0, 180, 0));
    e->gameObject().SetActive(true);
    um->RegisterSlicedUpdate(e);
    return *e;
  }
  // The receiver of the enemy's head, or of its first body part when head is false.
  static EnemyDemage* Part(EnemyController& e, bool head) {
    for (EnemyDemage* d : e.gameObject().GetComponentsInChildren<EnemyDemage>(true))
      if (d->Head == head && !d->Shield) return d;
    return nullptr;
  }
  static EnemyDemage* ShieldPart(EnemyController& e) {
    return e.Shield ? e.Shield->GetComponent<EnemyDemage>() : nullptr;
  }
};

}  // namespace wb
