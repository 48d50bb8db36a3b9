#pragma once
// Screen geometry: the drawable area's size, density and safe area. Each class has its own
// header under platform/screen/.
//
//   Screen          pixels, dpi and safe area; set by the window backend, 720 × 1280 headless

#include "platform/screen/Screen.h"
