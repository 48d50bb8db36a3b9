#pragma once
// The game's entry point for the app. RegisterGame registers the scenes with the runtime, and
// the game's state-dump sections and automation answers (AutomationHooks: --until states, the
// autoplay bot, script aiming), then names the scene to start in. The app calls it once, after
// the progress store is open and the command line's values are in it, before the first scene.

#include <string>

#include "platform/Product.h"

namespace wb {

class Runtime;

ProductInfo GameProduct();  // the game's name, data folder and privacy page; the program sets it first

std::string RegisterGame(Runtime& runtime);  // the start-up scene's name; "" while the game has none

}  // namespace wb
