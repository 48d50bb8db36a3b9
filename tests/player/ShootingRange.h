#pragma once
// A headless shooting range for tests of the bow against the real enemy content: the game's
// managers, the enemy templates, a ground and the archer rig, in play after the first reload.

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "content/PlayerRig.h"
#include "content/SoundBanks.h"
#include "content/enemies/EnemyTemplates.h"
#include "core/GameCurrencyHandler.h"
#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "core/UpdateManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "fixtures/GameScene.h"
#include "fixtures/LogWatch.h"
#include "interface/SoundManager.h"
#include "interface/UIManager.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Storage.h"
#include "platform/Ui.h"
#include "player/ArrowInfo.h"
#include "player/AutoPlayer.h"
#include "player/LaunchArrow.h"
#include "player/PlayerCamera.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"
#include "player/StickToGround.h"

namespace wb::testing_player {

struct ShootingRange : ::testing::Test {
  test::LogWatch log;  // outlives the runtime: fails the test on an error it did not expect
  PrefsStore store;
  test::CurrentPrefs current{store};
  Runtime rt;
  GameManager* gm = nullptr;
  EnemyManager* em = nullptr;
  LevelInfo* level = nullptr;
  PlayerRig::Parts player;

  // Builds the range and starts play; `standAt` moves the archer first (else it stays where built).
  void OpenRange(std::optional<Vector3> standAt = std::nullopt) {
    EnemyTemplates& templates = EnemyTemplates::Get();
    GameObject::Create("GameKeys")->AddComponent<GameKeys>();
    gm = &GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->BloodPrefab = templates.Blood;
    GameObject::Create("GameCurrencyHandler")->AddComponent<GameCurrencyHandler>();
    GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
    em = &GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
    templates.FillEnemyManager(*em);
    SoundBanks::FillSoundManager(GameObject::Create("SoundManager")->AddComponent<SoundManager>());
    GameObject::Create("UIManager")->AddComponent<UIManager>();
    auto& lm = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    lm.SetEnabled(false);  // names the current level; places none
    level = &GameObject::Create("Level")->AddComponent<LevelInfo>();
    level->totalEnemiesToKill = 99;  // a win would go on to a gameplay scene this one does not have
    lm.CurrentLevel = level;
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<GroundCollider>();
    ground->AddComponent<StickToGround>();
    player = PlayerRig::Build(nullptr, 8);
    if (standAt) player.manager->transform().SetPosition(*standAt);
    rt.Frame();
    gm->SetGamePlayState();
    rt.Frames(100);  // the first reload
  }

  // Turns the view onto `target` as a player's drag would (the camera clamps the pitch to its
  // limits), so the straight shot lands there. Returns the pitch the view asked for, degrees up.
  float LookAt(Vector3 target) {
    float wanted = 0;
    for (int pass = 0; pass < 3; ++pass) {  // the eye moves a little with the camera's turn
      Transform& cam = player.camera->transform();
      Vector3 d = target - cam.position();
      wanted = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * Mathf::Rad2Deg;
      player.aim->xClamp = wanted;
      cam.SetEulerAngles({cam.eulerAngles().x, std::atan2(d.x, d.z) * Mathf::Rad2Deg, 0});
      rt.Frame();
    }
    return wanted;
  }

  // A soldier of kind 0 standing still, facing the gate.
  EnemyController& Soldier(Vector3 at) {
    EnemyType t;
    t.enemyType = EnemyType::Type(0);
    EnemyController* e = em->GetEnemyPrefab(t);
    e->transform().SetParent(&em->transform());
    e->transform().SetPositionAndRotation(at, Quaternion::Euler(0, 180, 0));
    e->dontmove = true;
    rt.Frames(30);  // settles on the ground in its idle pose
    return *e;
  }
};

}  // namespace wb::testing_player
