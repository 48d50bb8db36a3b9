#pragma once
// BattlefieldAnimations: the animator controllers of the things on the battlefield that move on
// their own: the treasure chest's lid (int "Play": 1 opens it), the companion's wave, and the
// princess (int "State": 0 idle, 1 fall, 2 and 3 victory, 4 death). Built on first use, shared.

#include <memory>

#include "platform/Animation.h"

namespace wb {

class BattlefieldAnimations {
 public:
  static std::shared_ptr<const AnimationControllerAsset> Chest();     // bone "Lid"
  static std::shared_ptr<const AnimationControllerAsset> Companion();  // the humanoid bones
  static std::shared_ptr<const AnimationControllerAsset> Princess();  // bones "Body", "Body/ArmL", "Body/ArmR", "Body/Head"
};

}  // namespace wb
