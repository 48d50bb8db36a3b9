/*
 * Keeps the keys seen so far in a function-local set and logs only when the insertion is new.
 */
#include "platform/animation/WarnOnce.h"

#include <unordered_set>

#include "platform/Log.h"

namespace wb {

void WarnOnce(const std::string& key, const std::string& message) {
  static std::unordered_set<std::string> seen;
  if (seen.insert(key).second) Log::Warning(message);
}

}  // namespace wb
