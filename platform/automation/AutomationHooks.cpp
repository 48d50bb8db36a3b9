/*
 * Holds the callbacks a game registers for automation and passes requests on to them. Exceptions
 * derived from std::exception are caught and logged here, so a faulty callback does not end the
 * run.
 */
#include "platform/automation/AutomationHooks.h"

#include <exception>
#include <string>

#include "platform/Log.h"
#include "platform/scene/Runtime.h"

namespace wb {

AutomationHooks& AutomationHooks::Get() { return Runtime::Current().Service<AutomationHooks>(); }

void AutomationHooks::AddUntilCheck(UntilCheck check) {
  // An empty function is dropped, since calling it in Reached would throw on each query.
  if (check) untilChecks_.push_back(std::move(check));
}

std::optional<bool> AutomationHooks::Reached(std::string_view state) const {
  for (const UntilCheck& check : untilChecks_) {
    try {
      if (std::optional<bool> answer = check(state)) return answer;
    } catch (const std::exception& e) {
      Log::Error("until check for '" + std::string(state) + "': " + e.what());
    }
  }
  return std::nullopt;
}

void AutomationHooks::SetAutoplay(AutoplayStart start) { autoplay_ = std::move(start); }

bool AutomationHooks::StartAutoplay(std::string_view skill, int seed) {
  if (!autoplay_) return false;
  autoplayRunning_ = true;
  try {
    autoplay_(skill, seed);
  } catch (const std::exception& e) {
    Log::Error(std::string("starting autoplay: ") + e.what());
  }
  // The result says that a bot is registered: a start that throws is logged and still returns
  // true.
  return true;
}

void AutomationHooks::SetAim(std::function<void(Vector3)> aim) { aim_ = std::move(aim); }

bool AutomationHooks::Aim(Vector3 worldPoint) {
  if (!aim_) return false;
  try {
    aim_(worldPoint);
  } catch (const std::exception& e) {
    Log::Error(std::string("aim: ") + e.what());
  }
  return true;
}

}  // namespace wb
