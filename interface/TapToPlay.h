#pragma once
// TapToPlay: in the main menu, a tap anywhere the interface did not take (not on a button)
// starts play. It acts on the release, so the press that starts play cannot also shoot.

#include "platform/Scene.h"

namespace wb {

class TapToPlay : public Component {
  WB_COMPONENT(TapToPlay)
 public:
  void Update() override;
};

}  // namespace wb
