#include "platform/Check.h"

#include <cstdlib>
#include <string>

#include "platform/Log.h"

namespace wb::check {
namespace {
// True the first time this place is reached since the log's recent errors were last cleared.
bool First(Site& site) {
  int now = Log::Generation();
  return site.exchange(now) != now;
}
}  // namespace

void Rejected(Site& site, const char* where, const char* what) {
  if (First(site))
    Log::Error(std::string(where) + ": " + what + " is not a finite number; the old value stays"
               " (further ones here are not logged)");
}

void Failed(Site& site, const char* file, int line, const char* condition) {
  if (First(site)) Log::Error(std::string(file) + ":" + std::to_string(line) + ": check failed: " + condition);
}

void Abort(const char* file, int line, const char* condition) {
  Log::Error(std::string(file) + ":" + std::to_string(line) + ": check failed: " + condition);
  std::abort();
}

}  // namespace wb::check
