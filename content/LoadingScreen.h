#pragma once
// LoadingScreen: the start-up and loading screens, on a canvas of their own. A low-poly picture
// in the game's look fills the screen (a sky fading to the horizon, mountains with snow, green
// hills and the castle: its wall, gatehouse, gate, round towers with red roofs and banners), the
// game's name sits over it, and a framed progress bar with an arrow riding its edge shows the
// load. Built from plain blocks, turned squares and the interface's icons, so it draws on the
// first frame with nothing to load.

#include <string>

namespace wb {

class Image;

class LoadingScreen {
 public:
  // Builds "LoadingCanvas" in the active scene; `caption` shows under the bar. Returns the bar's
  // fill, empty, for the loader to fill.
  static Image* Build(const std::string& caption);
};

}  // namespace wb
