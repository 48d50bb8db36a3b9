/*
 * Opens content files below the root through SDL, either to test that they exist or to read them
 * whole into a string. A read checks the size before it allocates.
 */
#include "platform/sdl/SdlAssetReader.h"

#include <SDL.h>

namespace wb {

std::string SdlAssetReader::Where(std::string_view name) const {
  return root_.empty() ? std::string(name) : root_ + "/" + std::string(name);
}

bool SdlAssetReader::Has(const std::string& name) const {
  SDL_RWops* file = SDL_RWFromFile(Where(name).c_str(), "rb");
  if (!file) return false;
  SDL_RWclose(file);
  return true;
}

bool SdlAssetReader::ReadValid(const std::string& name, std::string& out, std::string* why) const {
  const std::string path = Where(name);
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) {
    if (why) *why = path + ": " + SDL_GetError();
    return false;
  }
  const Sint64 size = SDL_RWsize(file);
  // The sign is tested first: SDL gives an unknown size as a negative number, which would turn
  // huge once unsigned.
  bool ok = size >= 0 && uint64_t(size) <= kMaxBytes;
  if (!ok && why) *why = size < 0 ? path + ": cannot tell its size" : path + ": more bytes than a content file may have";
  if (ok) {
    out.resize(size_t(size));
    // An empty file succeeds without a read; a short read counts as a failure.
    ok = size == 0 || SDL_RWread(file, out.data(), 1, out.size()) == out.size();
    if (!ok && why) *why = path + ": cannot read it";
  }
  SDL_RWclose(file);
  if (!ok) out.clear();
  return ok;
}

}  // namespace wb
