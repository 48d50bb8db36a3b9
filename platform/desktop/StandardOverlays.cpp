/*
 * Gives a new desktop its one overlay, the interface pass.
 */
#include "platform/desktop/Desktop.h"
#include "platform/desktop/UiPass.h"

namespace wb {

void AddStandardOverlays(Desktop& desktop) { desktop.AddOverlay(std::make_unique<UiPass>()); }

}  // namespace wb
