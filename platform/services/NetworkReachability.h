#pragma once
// NetworkReachability: whether the device can reach the network. On the desktop it is reachable
// unless switched off (the script's "network off", tests); the ad mediation reads it.

#include "platform/scene/FrameHook.h"

namespace wb {

class Runtime;
class ServiceContext;

class NetworkReachability : public FrameHook {
 public:
  explicit NetworkReachability(Runtime& runtime);
  static NetworkReachability& Get();  // the current Runtime's

  bool reachable() const { return reachable_; }
  void SetReachable(bool on);

  void OnPhase(FramePhase, float) override {}

 private:
  ServiceContext& context_;
  bool reachable_ = true;
};

}  // namespace wb
