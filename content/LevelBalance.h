#pragma once
// The balance rules every untimed level is held to, and a model of what an idle player sees:
// enemies are sent on the wave schedule, walk straight to their gate target at their kind's
// speed and attack the gate as their kind does. The rules:
//   - the gate does not fall, and no attacker reaches it, in the first kQuietSeconds;
//   - the gate has fallen by kLossSeconds when nobody shoots.
// The model needs what the enemy templates deliver at the gate; those figures are the contract
// between level data and enemy content and are stated here (a kind's walk and run speeds come
// from EnemyManager's kind table).

#include <string>

#include "content/LevelData.h"

namespace wb {

struct LevelBalance {
  static constexpr float kQuietSeconds = 20;
  static constexpr float kLossSeconds = 300;

  // ---- what the enemy content delivers ----
  static constexpr float kStrikeInterval = 1;         // s between two door strikes of an attacker at the gate
  static constexpr float kSoldierDoorDamage = 0.1f;   // per strike, every striking kind without its own value
  static constexpr float kMiniWolfDoorDamage = 0.5f;  // raised by the kind rules
  static constexpr float kRangedDamage = 0.1f;        // per projectile on the gate
  static constexpr float kRangedInterval = 3;         // s between two shots
  static constexpr float kRangedStopDistance = 18;    // m from its target where a thrower stops, at most
  static constexpr float kBossBreakDelay = 1.75f + 0.2f;  // boss arrival to the game-over screen

  struct Outcome {
    float firstArrival = -1;  // s after play starts that the first attacker reaches the gate; -1: never
    float gateFalls = -1;     // s after play starts that the game is lost; -1: not within the horizon
    std::string cause;        // what breaks it: "strikes", "boss", "projectiles"
  };

  // Runs an idle player's game for up to `horizon` seconds.
  static Outcome Idle(const LevelData& level, float gateHealth = 15, float horizon = 900);
};

}  // namespace wb
