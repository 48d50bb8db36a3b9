#pragma once
// Guards at the engine's edges.
//
// WB_CHECK(cond) guards an invariant of the engine itself: when it fails, the engine has a bug.
// Debug builds stop right there; release builds (NDEBUG) log it, once per place, and return from
// the function (with the value given after the condition, if any), so one broken object never
// stops the frame loop.
//
// WB_REJECT_NONFINITE(where, value) guards a public setter against NaN and infinity in every
// build: the setter returns and the old value stays. The first rejection at each place is logged
// as an error; later ones stay quiet, so a bad value set every frame cannot flood the log.

#include <atomic>
#include <cmath>

#include "platform/Math.h"

namespace wb::check {

inline bool Finite(float v) { return std::isfinite(v); }
inline bool Finite(Vector3 v) { return v.IsFinite(); }
inline bool Finite(Quaternion q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// One place's "already logged" mark; it counts again after Log::ClearRecent, so each test sees
// its own first rejection.
using Site = std::atomic<int>;

void Rejected(Site& site, const char* where, const char* what);
void Failed(Site& site, const char* file, int line, const char* condition);
[[noreturn]] void Abort(const char* file, int line, const char* condition);

}  // namespace wb::check

#define WB_REJECT_NONFINITE(where, value, ...)             \
  do {                                                     \
    if (!::wb::check::Finite(value)) [[unlikely]] {        \
      static ::wb::check::Site wb_site_{-1};               \
      ::wb::check::Rejected(wb_site_, where, #value);      \
      return __VA_ARGS__;                                  \
    }                                                      \
  } while (0)

#ifdef NDEBUG
#define WB_CHECK(cond, ...)                                       \
  do {                                                            \
    if (!(cond)) [[unlikely]] {                                   \
      static ::wb::check::Site wb_site_{-1};                      \
      ::wb::check::Failed(wb_site_, __FILE__, __LINE__, #cond);   \
      return __VA_ARGS__;                                         \
    }                                                             \
  } while (0)
#else
#define WB_CHECK(cond, ...)                                                      \
  do {                                                                           \
    if (!(cond)) [[unlikely]] ::wb::check::Abort(__FILE__, __LINE__, #cond);     \
  } while (0)
#endif
