#pragma once
// Screen: the size of the drawable area in pixels, its density and the safe area that notches
// and rounded corners leave. Process-wide; the window backend sets it when the window is made or
// resized, headless runs keep the portrait phone default. Pixel coordinates start at the bottom
// left corner with y up.

#include "platform/Math.h"

namespace wb {

class Screen {
 public:
  static constexpr int kDefaultWidth = 720;     // headless portrait phone, pixels
  static constexpr int kDefaultHeight = 1280;
  static constexpr float kDefaultDpi = 320.0f;

  static int width();                 // pixels, >= 1
  static int height();                // pixels, >= 1
  static float dpi();                 // dots per inch, > 0
  static Rect safeArea();             // pixels; the whole screen unless the backend says otherwise
  static float aspect() { return float(width()) / float(height()); }

  // ---- set by the window backend (and tests) ----
  static void SetSize(int widthPixels, int heightPixels);  // clamped to >= 1; a full-screen safe area follows
  static void SetDpi(float dotsPerInch);                   // ignored unless > 0
  static void SetSafeArea(Rect pixels);                    // clipped to the screen
  static void ResetToDefaults();                           // 720 × 1280, 320 dpi, full safe area
};

}  // namespace wb
