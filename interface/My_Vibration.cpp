/*
 * Passes the strength to the device unless the stored switch is 0; without a GameKeys instance it
 * vibrates.
 */
#include "interface/My_Vibration.h"

#include "core/GameKeys.h"
#include "platform/Services.h"

namespace wb {

void My_Vibration::Vibrate_It(int strength) {
  if (GameKeys::instance && GameKeys::instance->GetHepticVibrationAllow() == 0) return;
  Vibration::Get().Vibrate(strength);
}

}  // namespace wb
