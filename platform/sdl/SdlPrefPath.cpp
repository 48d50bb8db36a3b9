/*
 * Asks SDL for the per-app folder, copies the path so that SDL's buffer can be freed, and strips
 * trailing slashes but keeps a lone "/".
 */
#include "platform/sdl/SdlPrefPath.h"

#include <SDL.h>

#include "platform/Log.h"

namespace wb {

std::string SdlPrefPath(const char* organisation, const char* app) {
  char* path = SDL_GetPrefPath(organisation, app);
  if (!path) {
    Log::Warning(std::string("no per-app folder from SDL: ") + SDL_GetError());
    return "";
  }
  std::string out = path;
  SDL_free(path);
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

}  // namespace wb
