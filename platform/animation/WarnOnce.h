#pragma once
// A content fault that would repeat every frame (a misspelt parameter set each frame) is
// reported once per key for the whole run. Main thread only.

#include <string>

namespace wb {

void WarnOnce(const std::string& key, const std::string& message);

}  // namespace wb
