#pragma once
// Icons: the bank of pictures the interface draws by name, each painted from shapes (IconPainter)
// when SpriteAtlas first needs it. The bank starts empty: the game's content registers its icons,
// one by name or a family that recognises a pattern of names ("bow_3", "bow_3_locked"). A name
// nothing paints is no icon; SpriteAtlas draws it as a panel. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class IconPainter;

using IconPaint = std::function<void(IconPainter&)>;
// Paints the icon of a name of its family and says true; false (nothing painted) for other names.
using IconFamily = std::function<bool(std::string_view name, IconPainter&)>;

class Icons {
 public:
  static void Register(std::string name, IconPaint paint);  // replaces an icon of that name
  // A family under its own name (registering it again replaces it); `samples` are the names
  // Names lists for it.
  static void RegisterFamily(std::string family, IconFamily paint, std::vector<std::string> samples);

  // Paints the icon of that name; false (nothing painted) for a name that is no icon.
  static bool Paint(std::string_view name, IconPainter& painter);
  static bool Has(std::string_view name);
  static std::vector<std::string> Names();  // every single icon and each family's samples
};

}  // namespace wb
