#pragma once
// Material: how a surface is coloured. A plain value: each renderer owns its copy, so changing
// one arrow's colour never touches another's.

#include <string>

#include "platform/Math.h"

namespace wb {

struct Material {
  Color color = Color::white();     // base colour; alpha < 1 draws blended
  Color emission = Color::black();  // added light, black for none
  std::string texture;              // texture name the renderer resolves, "" for none
  bool unlit = false;               // ignores lights and fog (glows, interface-like effects)

  bool emissive() const { return emission.r > 0 || emission.g > 0 || emission.b > 0; }
  bool transparent() const { return color.a < 1.0f; }
  bool operator==(const Material&) const = default;
};

}  // namespace wb
