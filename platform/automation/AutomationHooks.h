#pragma once
// AutomationHooks: where the game answers the command line. It tells the app whether a --until
// state has been reached, starts the autoplay bot for --autoplay, and aims for the script's
// "aim X Y Z". One per Runtime (a Runtime service). Main thread only.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/scene/FrameHook.h"

namespace wb {

class Runtime;

class AutomationHooks : public FrameHook {
 public:
  // Answers "has this state been reached?"; nullopt when the name is not one this check knows.
  using UntilCheck = std::function<std::optional<bool>(std::string_view state)>;

  explicit AutomationHooks(Runtime&) {}
  static AutomationHooks& Get();  // the current Runtime's hooks

  // ---- --until STATE ----
  void AddUntilCheck(UntilCheck check);          // asked in the order added
  // The first check that knows the name answers; nullopt when none does. A check that throws is
  // logged and counts as not knowing.
  std::optional<bool> Reached(std::string_view state) const;

  // ---- --autoplay ----
  // The game's bot, started with the skill it plays at (--autoplay-skill; "" = its default) and
  // the run's seed for a random stream of its own; replaces an earlier one.
  using AutoplayStart = std::function<void(std::string_view skill, int seed)>;
  void SetAutoplay(AutoplayStart start);
  bool hasAutoplay() const { return bool(autoplay_); }
  bool StartAutoplay(std::string_view skill = "", int seed = 0);  // false when no bot is registered
  bool autoplayRunning() const { return autoplayRunning_; }  // the bot was started this run

  // ---- script "aim X Y Z" ----
  void SetAim(std::function<void(Vector3 worldPoint)> aim);  // replaces an earlier one
  bool Aim(Vector3 worldPoint);                   // false when nothing aims (logged by the caller)

  void OnPhase(FramePhase, float) override {}

 private:
  std::vector<UntilCheck> untilChecks_;
  AutoplayStart autoplay_;
  std::function<void(Vector3)> aim_;
  bool autoplayRunning_ = false;
};

}  // namespace wb
