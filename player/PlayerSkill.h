#pragma once
// PlayerSkill: how well the autoplay bot plays, as a few numbers a person's play can be measured
// in. "perfect" is the bot that aims exactly and shoots the moment its aim settles (tests lean on
// it: it wins what can be won); "typical" reacts, misjudges distance and lead, takes its time and
// spends its coins the way a player does, so the campaign report says something about people;
// "idle" only presses through the menus and never shoots or buys: a level it wins is too easy.

#include <optional>
#include <string_view>

namespace wb {

struct PlayerSkill {
  enum class Spending { CheapestFirst, LikeAPlayer, Never };

  float reactionSeconds = 0;     // from a new target to the first drag towards it
  float reactionJitter = 0;      // +- seconds, drawn per target
  // An aim lands anywhere in a disc around its point, across the line of sight, drawn per aim.
  float aimErrorMetres = 0;      // the disc's radius at the bow, metres
  float aimErrorPerMetre = 0;    // ... growing by this much per metre from the eye to the target
  float leadError = 0;           // the lead is misjudged by up to this share (0.25: 75..125 %)
  float settleSeconds = 0;       // the aim rests on its point this long before the release
  float shotPauseSeconds = 0;    // after the bow has reloaded, before the next press
  float dragScreensPerSecond = 0;  // the finger's top speed, screen heights a second; 0: no limit
  bool shootsTreasure = false;   // chests and coin targets, when no enemy is near the gate
  Spending spending = Spending::CheapestFirst;
  bool shoots = true;

  static PlayerSkill Perfect() { return {}; }
  static PlayerSkill Typical() {
    PlayerSkill s;
    s.reactionSeconds = 0.35f;
    s.reactionJitter = 0.15f;
    s.aimErrorMetres = 0.05f;
    s.aimErrorPerMetre = 0.02f;
    s.leadError = 0.25f;
    s.settleSeconds = 0.2f;
    s.shotPauseSeconds = 0.25f;
    s.dragScreensPerSecond = 1.5f;
    s.shootsTreasure = true;
    s.spending = Spending::LikeAPlayer;
    return s;
  }
  static PlayerSkill Idle() {
    PlayerSkill s;
    s.spending = Spending::Never;
    s.shoots = false;
    return s;
  }
  // "perfect", "typical" or "idle"; nullopt for any other name.
  static std::optional<PlayerSkill> Named(std::string_view name) {
    if (name == "perfect") return Perfect();
    if (name == "typical") return Typical();
    if (name == "idle") return Idle();
    return std::nullopt;
  }
};

}  // namespace wb
