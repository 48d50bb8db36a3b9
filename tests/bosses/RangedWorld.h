#pragma once
// The enemy test scene with what fighting enemies also need: the arrow pool their projectiles
// wait in, the launcher they fly under, the level's gate point, and a waypoint for them to walk
// to just outside the gate area (which spans z 0..3 in front of the gate).

#include "enemies/EnemyWorld.h"
#include "platform/Tween.h"
#include "player/ArrowShootController.h"
#include "player/ArrowSkinManager.h"
#include "player/StickToGround.h"

namespace wb {

class RangedWorld : public EnemyWorld {
 protected:
  Transform* waypoint = nullptr;
  static constexpr float kAreaEdge = 3;  // z of the gate area's far side

  void SetUp() override {
    EnemyWorld::SetUp();
    GameObject::Create("ArrowPool")->AddComponent<ArrowSkinManager>();
    GameObject::Create("Launcher")->AddComponent<ArrowShootController>();
    Transform& aim = GameObject::Create("GateDirection", &level->transform())->transform();
    aim.SetPosition({0, 1.5f, 0.4f});
    level->MyGateDirection = &aim;
    // Shots that miss stick in the ground, as in a level.
    if (GameObject* ground = GameObject::Find("Ground")) ground->AddComponent<StickToGround>();
    waypoint = &GameObject::Create("Waypoint")->transform();
    waypoint->SetPosition({0, 0, 3.5f});
    rt.Frame();
  }

  // Sent as the level sends it, aimed at the gate and walking to the waypoint.
  EnemyController& SendRanged(int kind, float start, int bossIndex = 0) {
    EnemyController& e = Send(kind, {0, 0, start}, false, bossIndex);
    e.Direction = waypoint;
    em->InitialEnemyRequirementAdjusments(&e);
    return e;
  }
  void Seconds(float s) { rt.Frames(int(s * 60)); }
  // Steps until `done` holds or `limit` seconds pass; the seconds it took.
  template <class F>
  float Until(F&& done, float limit) {
    int frames = 0;
    for (; frames < int(limit * 60) && !done(); ++frames) rt.Frame();
    return float(frames) / 60;
  }
};

}  // namespace wb
