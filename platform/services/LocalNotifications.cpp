/*
 * Keeps the pending reminders sorted by due time and rewrites the whole JSON file after each
 * change. Scheduling takes the due time from the wall clock, drops an entry with the same id,
 * inserts the new one at its sorted place and saves. A reminder stays listed until it is cancelled
 * or replaced, even once its time has passed.
 */
#include "platform/services/LocalNotifications.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/Json.h"
#include "platform/scene/Runtime.h"
#include "platform/services/ServiceContext.h"

namespace wb {
namespace {
// Formats in UTC whatever the local time zone: 1735718400 gives 2025-01-01T08:00:00Z.
std::string IsoUtc(int64_t unixSeconds) {
  std::time_t t = std::time_t(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}
}  // namespace

LocalNotifications::LocalNotifications(Runtime& runtime) : context_(runtime.Service<ServiceContext>()) {}

LocalNotifications& LocalNotifications::Get() { return Runtime::Current().Service<LocalNotifications>(); }

void LocalNotifications::CancelAll() {
  context_.Record("notifications", "CancelAll");
  pending_.clear();
  Save();
}

void LocalNotifications::Schedule(LocalNotification n) {
  // The negated test also turns NaN into 0, since a comparison with NaN is false; llround below
  // needs a real number.
  if (!(n.delaySeconds > 0)) n.delaySeconds = 0;
  n.dueUnix = context_.WallClock() + int64_t(std::llround(n.delaySeconds));
  context_.Record("notifications", "Schedule",
                  Json{{"id", n.id}, {"delaySeconds", n.delaySeconds}, {"title", n.title}, {"text", n.text}});
  // Has to come before the search, because erasing would invalidate the position found.
  std::erase_if(pending_, [&](const LocalNotification& p) { return p.id == n.id; });
  // upper_bound lands after entries due in the same second, so ties keep the order in which they
  // were scheduled.
  auto at = std::upper_bound(pending_.begin(), pending_.end(), n,
                             [](const LocalNotification& a, const LocalNotification& b) { return a.dueUnix < b.dueUnix; });
  pending_.insert(at, std::move(n));
  Save();
}

void LocalNotifications::Save() {
  Json list = Json::array();
  for (const LocalNotification& n : pending_) {
    const Color& c = n.smallIconColor;
    list.push_back(Json{{"id", n.id},
                        {"due", IsoUtc(n.dueUnix)},
                        {"dueUnix", n.dueUnix},
                        {"delaySeconds", n.delaySeconds},
                        {"title", n.title},
                        {"text", n.text},
                        {"ticker", n.ticker},
                        {"sound", n.sound},
                        {"vibrate", n.vibrate},
                        {"lights", n.lights},
                        {"smallIcon", n.smallIcon},
                        {"smallIconColor", {c.r, c.g, c.b, c.a}},
                        {"largeIcon", n.largeIcon}});
  }
  context_.WriteFile(kFileName, list.dump(2) + "\n");
}

}  // namespace wb
