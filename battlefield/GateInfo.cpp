#include "battlefield/GateInfo.h"

namespace wb {

void GateInfo::HideGate() {}

void GateInfo::EnableBreakParticle() {}

}  // namespace wb
