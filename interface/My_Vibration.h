#pragma once
// My_Vibration: the device vibration behind the stored vibration switch.

namespace wb {

class My_Vibration {
 public:
  // Vibrates for `strength` milliseconds when the vibration switch is on; else nothing.
  static void Vibrate_It(int strength);
};

}  // namespace wb
