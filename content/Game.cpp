#include "content/Game.h"

#include "platform/Scene.h"

namespace wb {

std::string RegisterGame(Runtime&) { return ""; }

}  // namespace wb
