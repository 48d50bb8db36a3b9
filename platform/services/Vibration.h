#pragma once
// Vibration: the device's vibrator. The desktop has none; each request is logged and counted.

#include "platform/scene/FrameHook.h"

namespace wb {

class Runtime;
class ServiceContext;

class Vibration : public FrameHook {
 public:
  explicit Vibration(Runtime& runtime);
  static Vibration& Get();  // the current Runtime's

  void Vibrate(int milliseconds);
  int count() const { return count_; }        // requests so far
  int lastMilliseconds() const { return last_; }

  void OnPhase(FramePhase, float) override {}

 private:
  ServiceContext& context_;
  int count_ = 0, last_ = 0;
};

}  // namespace wb
