/*
 * Schedules the reminder series as separate one-shot notifications, each with its own id and
 * delay.
 */
#include "services/MyNotificationManager.h"

#include "core/Guarded.h"
#include "platform/Services.h"

namespace wb {

void MyNotificationManager::Awake() { DontDestroyOnLoad(&gameObject()); }

// Coming back to the foreground changes nothing; the series set on leaving stays pending.
void MyNotificationManager::OnApplicationPause(bool paused) {
  if (paused) SendNotification();
}

void MyNotificationManager::SendNotification() {
  Guarded("scheduling reminders", [this] {
    // Clearing first keeps reminders of an earlier visit from firing beside the new ones.
    LocalNotifications::Get().CancelAll();
    // Reminder 1 is due after 28800 s, reminder 15 after 432000 s, which is five days.
    for (int k = 1; k <= kReminders; ++k) ScheduleCustomRepeat(k, GameName, message, k * kIntervalSeconds);
  });
}

void MyNotificationManager::ScheduleCustomRepeat(int id, const std::string& title, const std::string& text,
                                                 float seconds) {
  LocalNotification n;
  n.id = id;
  n.delaySeconds = seconds;
  n.title = title;
  n.text = text;
  n.ticker = "Ticker";
  n.sound = n.vibrate = n.lights = true;
  n.smallIcon = "message";
  n.smallIconColor = Color(0, 0.5f, 0, 1);
  n.largeIcon = "app_icon";
  LocalNotifications::Get().Schedule(n);
}

}  // namespace wb
