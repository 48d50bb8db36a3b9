/*
 * Keeps one process-wide record of the screen's size, density and safe area, which the getters
 * read. The setters keep it usable: sizes are raised to at least 1, unusable densities and
 * non-finite rectangles are ignored, and the safe area stays within the current size.
 */
#include "platform/screen/Screen.h"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {
struct ScreenState {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  float dpi = Screen::kDefaultDpi;
  Rect safe{0, 0, float(Screen::kDefaultWidth), float(Screen::kDefaultHeight)};
  bool safeIsFull = true;  // follows size changes until the backend reports a real inset
};
ScreenState& State() {
  static ScreenState s;
  return s;
}
Rect ClipToScreen(Rect r, int w, int h) {
  float x0 = std::clamp(r.x, 0.0f, float(w)), y0 = std::clamp(r.y, 0.0f, float(h));
  // The far corner is clamped from x0 and y0 upwards, so a negative width or height becomes zero.
  // With w = 720, x = -20 and width = 100 turn into x = 0 and width = 80.
  float x1 = std::clamp(r.x + r.width, x0, float(w)), y1 = std::clamp(r.y + r.height, y0, float(h));
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
Rect Screen::safeArea() { return State().safe; }

void Screen::SetSize(int w, int h) {
  ScreenState& s = State();
  s.width = std::max(1, w);
  s.height = std::max(1, h);
  s.safe = s.safeIsFull ? Rect{0, 0, float(s.width), float(s.height)} : ClipToScreen(s.safe, s.width, s.height);
}

void Screen::SetDpi(float d) {
  if (d > 0 && std::isfinite(d)) State().dpi = d;
}

void Screen::SetSafeArea(Rect r) {
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) return;
  ScreenState& s = State();
  s.safe = ClipToScreen(r, s.width, s.height);
  // Reporting the whole screen again lets later resizes carry the safe area along.
  s.safeIsFull = s.safe == Rect{0, 0, float(s.width), float(s.height)};
}

void Screen::ResetToDefaults() { State() = ScreenState{}; }

}  // namespace wb
