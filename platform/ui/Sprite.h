#pragma once
// Sprite: a picture an Image shows, by name. The renderer maps the name to its texture; the
// game only picks sprites and sizes images to them (SetNativeSize).

#include <string>

#include "platform/Math.h"

namespace wb {

struct Sprite {
  std::string name;  // "" is no sprite
  Vector2 size;      // native size, pixels (= canvas units at scale 1)

  explicit operator bool() const { return !name.empty(); }
  bool operator==(const Sprite&) const = default;
};

}  // namespace wb
