#pragma once
// Guarded: runs one step of the game's flow that may fail (a service call, a set-up step) and
// writes what went wrong to the error log instead of letting it stop the caller.

#include <exception>
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace wb {

// True when the step ran to its end.
template <class F>
bool Guarded(std::string_view what, F&& step) {
  try {
    step();
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + ": " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + ": unknown failure");
  }
  return false;
}

}  // namespace wb
