#pragma once
// SpartanShieldSettings: on a level's root, how many arrows the spartans' shields catch in that
// level before they fall. A ShieldHandler takes the number when its enemy is sent.

#include "platform/Scene.h"

namespace wb {

class SpartanShieldSettings : public Component {
  WB_COMPONENT(SpartanShieldSettings)
 public:
  int CanTakeDemage = 1;
};

}  // namespace wb
