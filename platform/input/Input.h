#pragma once
// Input: what game code reads of the pointer, the drag axes and the keys, for the current frame
// (latched by the InputService at the start of the frame; see there). Main thread only.
//
// Button 0 is the primary pointer: the left mouse button on the desktop, the first finger on a
// touch screen. A press that the interface took (it landed on a button) is invisible here, from
// its down frame through its release frame, so a tap on a button never also shoots. Other
// button numbers read false: the game needs no second button.

#include <string_view>

#include "platform/Math.h"
#include "platform/input/InputService.h"

namespace wb {

class Input {
 public:
  // Drag axis units: one unit is 1/128 of the screen height (10 pixels on the 1280-pixel
  // reference screen), the same for mouse and touch, so a drag turns the view alike on any screen.
  static constexpr float kAxisUnitsPerScreenHeight = 128.0f;

  // ---- primary pointer ----
  static bool GetMouseButtonDown(int button);  // went down this frame
  static bool GetMouseButton(int button);      // is down
  static bool GetMouseButtonUp(int button);    // was released this frame
  // Screen pixels, origin at the bottom-left corner, y up; the last known point when up. Raw:
  // it moves during a press that the interface took, too.
  static Vector2 mousePosition();

  // ---- touches (raw: the interface does not hide them) ----
  static int touchCount();                     // fingers down, and those lifted this frame
  static Touch GetTouch(int index);            // 0..touchCount()-1; an empty Touch outside

  // ---- axes: "Mouse X", "Mouse Y" (units above; positive right and up) ----
  // This frame's drag of the primary pointer; 0 while it is up (hover does not turn the view).
  static float GetAxis(std::string_view name);     // an unknown name reads 0 and is logged once
  static float GetAxisRaw(std::string_view name);  // the same: the axes are not smoothed
  // Axes and buttons (pointer and keys) read 0 for the rest of this frame.
  static void ResetInputAxes();

  // ---- keys by name ("escape", "space", "r", "left shift", ... see KeyNames) ----
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  static bool IsKeyName(std::string_view name);
};

}  // namespace wb
