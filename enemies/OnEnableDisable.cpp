/*
 * Run takes its list by value, so an action may rebind the member lists while the loop goes on;
 * empty functions are skipped.
 */
#include "enemies/OnEnableDisable.h"

#include "core/Guarded.h"

namespace wb {

void OnEnableDisable::Run(std::vector<std::function<void()>> actions) {
  for (auto& action : actions) Guarded("enable relay action", [&] { if (action) action(); });
}

}  // namespace wb
