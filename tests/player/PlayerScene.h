#pragma once
// A gameplay scene reduced to the player's side: progress, the game manager in play, the batch
// scheduler, a ground that arrows stick in, and the player's rig with small arrow pools. It
// records every arrow the moment it is launched.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "content/PlayerRig.h"
#include "enemies/AnimatorController.h"
#include "fixtures/GameScene.h"
#include "fixtures/LogWatch.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "player/PlayerCamera.h"
#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/UpdateManager.h"
#include "platform/Effects.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Storage.h"
#include "player/ArrowInfo.h"
#include "player/ArrowSkinManager.h"
#include "player/LaunchArrow.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"
#include "player/StickToGround.h"

namespace wb::test {

// Notes each arrow when it first flies (Allow set), after the frame's routines have run.
class LaunchLog : public Component {
  WB_COMPONENT(LaunchLog)
 public:
  struct Shot {
    Ref<ArrowInfo> arrow;
    float time;        // Time::time() of the frame it left in
    Vector3 velocity;  // at launch
    Vector3 position;
  };
  std::vector<Shot> shots;
  std::map<ObjectId, bool> flying;

  void LateUpdate() override {
    ArrowSkinManager* skins = ArrowSkinManager::instance;
    if (!skins) return;
    for (auto& pool : skins->arrowsList)
      for (const Ref<ArrowInfo>& a : pool.arrows) {
        bool now = a && a->gameObject().activeInHierarchy() && a->Allow;
        bool& was = flying[a.id()];
        if (now && !was) shots.push_back({a, Time::time(), a->rig->velocity(), a->transform().position()});
        was = now;
      }
  }
};

struct PlayerScene : ::testing::Test {
  LogWatch watch;  // outlives the runtime: fails the test on an error it did not expect
  PrefsStore store;
  CurrentPrefs current{store};
  Runtime rt;
  GameKeys* keys = nullptr;
  GameManager* gm = nullptr;
  PlayerRig::Parts parts;
  LaunchLog* log = nullptr;

  explicit PlayerScene(int poolSize = 12) : PlayerScene(RuntimeOptions{}, poolSize) {}
  explicit PlayerScene(RuntimeOptions options, int poolSize = 12) : rt(options) {
    keys = &GameObject::Create("GameKeys")->AddComponent<GameKeys>();
    gm = &GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<GroundCollider>();
    ground->AddComponent<StickToGround>();
    parts = PlayerRig::Build(nullptr, poolSize);
    log = &GameObject::Create("LaunchLog")->AddComponent<LaunchLog>();
    // Stand the rig where the levels put the player: on the wall, looking down the field.
    if (parts.manager) parts.manager->transform().SetPosition({0, 3.25f, -1.25f});
    gm->SetGamePlayState();
  }

  PlayerController& bow() { return *parts.bow; }
  LaunchArrow& launcher() { return *parts.launcher; }
  Transform& launchPoint() { return *launcher().launchPoints[0]; }

  // Past the first reload (1.5 s with the default shoot speed) and the path line's look-up (1 s).
  void WaitUntilReady() { Run(1.6f); }
  void Lift() {
    ScriptedInput& finger = InputService::Get().script();
    finger.Tap({360, 500});
  }
  // Runs frames for `seconds` of game time.
  void Run(float seconds) { rt.Frames(int(seconds / rt.options().frameTime + 0.5f)); }
  static float AngleBetween(Vector3 a, Vector3 b) { return Vector3::Angle(a, b); }
};

}  // namespace wb::test
