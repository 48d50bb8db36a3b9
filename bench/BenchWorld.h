#pragma once
// What the benches of the reduced battlefield share: the game's managers without a level (a
// progress store of their own, a runtime, the game keys, the game manager with the enemies'
// blood, the update manager and an enemy manager holding every enemy template), enemies sent
// walking at a point, and a volley from the player's rig.

#include <memory>

#include "content/PlayerRig.h"
#include "content/enemies/EnemyTemplates.h"
#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/UpdateManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "player/LaunchArrow.h"
#include "player/PlayerCamera.h"
#include "player/PlayerController.h"

namespace wb::bench {

struct Managers {
  PrefsStore store;
  std::unique_ptr<Runtime> rt;
  GameManager* gm = nullptr;
  UpdateManager* um = nullptr;
  EnemyManager* em = nullptr;

  Managers() {
    PrefsStore::SetCurrent(&store);
    Log::SetQuiet(true);
    rt = std::make_unique<Runtime>();
    EnemyTemplates& templates = EnemyTemplates::Get();
    GameObject::Create("GameKeys")->AddComponent<GameKeys>();
    gm = &GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->BloodPrefab = templates.Blood;
    um = &GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
    em = &GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
    templates.FillEnemyManager(*em);
  }
  ~Managers() {
    rt.reset();
    PrefsStore::SetCurrent(nullptr);
    Log::SetQuiet(false);
  }
  Managers(const Managers&) = delete;
  Managers& operator=(const Managers&) = delete;
};

// Foot soldiers of every culture, as a level's waves bring them.
inline constexpr EnemyType::Type kFootSoldiers[] = {EnemyType::NormalEnemyWithWeapon, EnemyType::VickingEnemyWithWeaponShield,
                                                    EnemyType::RomanEnemyWithWeapon, EnemyType::SaxonEnemyWithNoWeapon,
                                                    EnemyType::NormalEnemyWithWeaponShield};

// An enemy of `type` from the pool, standing at `at` and walking at `to` (null: none left).
inline EnemyController* SendEnemy(const EnemyType& type, Vector3 at, Transform* to) {
  EnemyController* e = EnemyManager::instance ? EnemyManager::instance->GetEnemyPrefab(type) : nullptr;
  if (!e) return nullptr;
  e->transform().SetPositionAndRotation(at, Quaternion::Euler(0, 180, 0));
  e->Direction = to;
  e->gameObject().SetActive(true);
  if (UpdateManager::instance) UpdateManager::instance->RegisterSlicedUpdate(e);
  return e;
}
inline EnemyController* SendEnemy(EnemyType::Type kind, Vector3 at, Transform* to) {
  EnemyType t;
  t.enemyType = kind;
  return SendEnemy(t, at, to);
}

// A volley of n arrows at the top of the pitch range, fanned and fast: several seconds aloft.
inline void Volley(PlayerRig::Parts& parts, Runtime& rt, int n) {
  parts.aim->xClamp = 35;
  parts.bow->ArrowForce = 11;
  parts.bow->ArrowRange = n;
  parts.launcher->Launch();
  rt.Frames(2);
}

}  // namespace wb::bench
