#pragma once
// MyNotificationManager: keeps fifteen reminders pending, eight hours apart, counted from the
// player's last visit: the series is cancelled and rebuilt on the first frame and every time the
// game goes to the background. Kept across scene loads.

#include <string>

#include "platform/Scene.h"

namespace wb {

class MyNotificationManager : public Component {
  WB_COMPONENT(MyNotificationManager)
 public:
  static constexpr int kReminders = 15;
  static constexpr float kIntervalSeconds = 28800;  // 8 h

  std::string GameName = "Wardlebow";           // the reminders' title
  std::string message = "Time to save castle!";  // their text

  void Awake() override;
  void Start() override { SendNotification(); }
  void OnApplicationPause(bool paused) override;

  void SendNotification();
  void ScheduleCustomRepeat(int id, const std::string& title, const std::string& message, float seconds);
};

}  // namespace wb
