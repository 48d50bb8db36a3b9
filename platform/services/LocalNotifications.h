#pragma once
// LocalNotifications: reminders scheduled on the device. The desktop shows none; it keeps the
// pending schedule in reminders.json in the data directory, rewritten whole (all or nothing) on
// every change: a JSON array, soonest first, of
//   {"id":1,"due":"2025-01-01T08:00:00Z","dueUnix":1735718400,"delaySeconds":28800,
//    "title":...,"text":...,"ticker":...,"sound":true,"vibrate":true,"lights":true,
//    "smallIcon":...,"smallIconColor":[r,g,b,a],"largeIcon":...}

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/scene/FrameHook.h"

namespace wb {

class Runtime;
class ServiceContext;

struct LocalNotification {
  int id = 0;                     // scheduling an id that is pending replaces it
  double delaySeconds = 0;        // from now
  std::string title, text, ticker;
  bool sound = true, vibrate = true, lights = true;
  std::string smallIcon;          // a named icon, e.g. "message"
  Color smallIconColor{1, 1, 1, 1};
  std::string largeIcon;          // a resource name, e.g. "app_icon"
  int64_t dueUnix = 0;            // set by Schedule: seconds since 1970 (UTC)
};

class LocalNotifications : public FrameHook {
 public:
  static constexpr const char* kFileName = "reminders.json";

  explicit LocalNotifications(Runtime& runtime);
  static LocalNotifications& Get();  // the current Runtime's

  void CancelAll();
  void Schedule(LocalNotification notification);          // a negative delay counts as 0
  const std::vector<LocalNotification>& pending() const { return pending_; }  // soonest first

  void OnPhase(FramePhase, float) override {}

 private:
  void Save();

  ServiceContext& context_;
  std::vector<LocalNotification> pending_;
};

}  // namespace wb
