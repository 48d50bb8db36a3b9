#pragma once
// The balance rules every untimed level is held to, and a model of what an idle player sees:
// enemies are sent on the wave schedule, walk straight to their gate target at their kind's
// speed and attack the gate as their kind does. The rules:
//   - the gate does not fall, and no attacker reaches it, in the first kQuietSeconds
//     (kTutorialQuietSeconds for a tutorial level's pre-placed enemy);
//   - the gate has fallen by kLossSeconds when nobody shoots.
// The model needs what the enemy templates deliver at the gate; those figures are the contract
// between level data and enemy content and are stated here (a kind's walk and run speeds come
// from EnemyManager's kind table).

#include <string>

#include "content/LevelData.h"

namespace wb {

struct LevelBalance {
  static constexpr float kQuietSeconds = 20;
  // A tutorial level's one pre-placed enemy is the first target the player is shown; it may come
  // closer sooner.
  static constexpr float kTutorialQuietSeconds = 15;
  static constexpr float kLossSeconds = 300;

  // ---- what the enemy content delivers ----
  static constexpr float kStrikeInterval = 1;         // s between two door strikes of an attacker at the gate
  static constexpr float kSoldierDoorDamage = 0.1f;   // per strike, every striking kind without its own value
  static constexpr float kMiniWolfDoorDamage = 0.5f;  // raised by the kind rules
  static constexpr float kBossBreakDelay = 1.75f + 0.2f;  // boss arrival to the game-over screen
  // Enemies that fight from a distance stop 2-5 world units short of their waypoint; the model
  // takes the nearest stop (the latest start) for the loss rule. A shooting boss that still
  // reaches the gate area is a boss at the gate: its body reaches kRangedBossReach (drawn
  // metres) in front of where it stands, and it bursts the gate.
  static constexpr float kRangedStopMin = 2;
  static constexpr float kRangedBossReach = 2.4f;
  struct Ranged {
    float damage = 0;     // gate life per volley
    float interval = 0;   // s between volleys
    float firstShot = 0;  // s from stopping to the first hit
  };
  // The kind's ranged attack, or all zeros for a kind that strikes or bursts at the gate.
  static Ranged RangedAttackOf(int kind);
  static constexpr float kThiefFuse = 0.8f + 1.5f;  // planting to the blast (clip event, then the fuse)

  struct Outcome {
    float firstArrival = -1;  // s after play starts that the first attacker reaches the gate; -1: never
    float gateFalls = -1;     // s after play starts that the game is lost; -1: not within the horizon
    std::string cause;        // what breaks it: "strikes" (projectiles and bombs count as strikes), "boss"
  };

  // Runs an idle player's game for up to `horizon` seconds.
  static Outcome Idle(const LevelData& level, float gateHealth = 15, float horizon = 900);
};

}  // namespace wb
