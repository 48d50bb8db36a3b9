#pragma once
// ServiceCall: one recorded call to a local service, as ServiceContext::Calls returns it.

#include <string>

#include "platform/Json.h"

namespace wb {

struct ServiceCall {
  double time = 0;        // simulated seconds (unscaled) when it was made
  std::string service;    // "ads", "publishing", "analytics", ...
  std::string call;       // the operation, e.g. "ShowRewardedVideo"
  Json args;              // its arguments; null when none
};

}  // namespace wb
