#include "platform/desktop/Desktop.h"

namespace wb {

// The interface pass joins here once it is built.
void AddStandardOverlays(Desktop&) {}

}  // namespace wb
