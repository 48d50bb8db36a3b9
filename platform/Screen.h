#pragma once
// Screen geometry: the drawable area's size, density and safe area, and the placement of
// off-screen markers. Each class has its own header under platform/screen/.
//
//   Screen          pixels, dpi and safe area; set by the window backend, 720 × 1280 headless
//   OffScreenKit    visibility of a screen point, edge position and arrow angle of its marker

#include "platform/screen/OffScreenKit.h"
#include "platform/screen/Screen.h"
