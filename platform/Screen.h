#pragma once
// Screen geometry: the drawable area's size, density and safe area, and the placement of
// off-screen markers. Each class has its own header under platform/screen/.
//
//   Screen          pixels, dpi and safe area; set by the window backend, 720 × 1280 headless
//   OffScreenKit    world point to screen point, visibility, edge position and arrow angle

#include "platform/screen/OffScreenKit.h"
#include "platform/screen/Screen.h"
