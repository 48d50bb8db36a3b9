#pragma once
// Icons: the interface's pictures, drawn from shapes by name (no image files ship with the
// game). Names are the sprites the interface asks for: "coin", "heart", "gate_icon", "bow_3",
// "bow_3_locked", "arrow_fire", "arrows_12", "lock", "play", "retry", "ad_icon", "star",
// "gear", "sound_on", "stop_boss_done", "hand", "chest", "indicator_enemy", ... Panel-like
// sprites (button backgrounds, unknown names) are not icons: SpriteAtlas draws those as
// rounded panels.

#include <string>
#include <string_view>
#include <vector>

namespace wb {

class IconPainter;

class Icons {
 public:
  // Paints the icon of that name; false (nothing painted) for a name that is no icon.
  static bool Paint(std::string_view name, IconPainter& painter);
  static bool Has(std::string_view name);
  static std::vector<std::string> Names();  // one of each family (bow_1, arrow_normal, arrows_1, ...)
};

}  // namespace wb
