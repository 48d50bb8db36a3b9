#pragma once
// OnEnableDisable: a relay that runs its bound actions each time its object is switched on, and
// the others each time it is switched off.

#include <functional>
#include <vector>

#include "platform/Scene.h"

namespace wb {

class OnEnableDisable : public Component {
  WB_COMPONENT(OnEnableDisable)
 public:
  std::vector<std::function<void()>> OnEnableAction;
  std::vector<std::function<void()>> OnDisableAction;

  void OnEnable() override { Run(OnEnableAction); }
  void OnDisable() override { Run(OnDisableAction); }

 private:
  static void Run(std::vector<std::function<void()>> actions);
};

}  // namespace wb
