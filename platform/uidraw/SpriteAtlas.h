#pragma once
// SpriteAtlas: what each sprite name looks like when drawn. Icon names (Icons) are painted once,
// on first use, into a cell of a texture atlas; every other name is a panel, which the renderer
// draws itself as a rounded rectangle at any size, in the style the content registered for the
// name (so button backgrounds and unknown names never stretch a picture). The atlas only grows; when it is full it starts again empty (generation
// changes) and the icons in use are painted again. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"

namespace wb {

struct PanelStyle {
  float radius = 14;                // corner radius, canvas units (capped at half the short side)
  float edge = 0;                   // border width, canvas units; 0 none
  Color edgeColor{0, 0, 0, 0.35f};  // over the fill; tinted with the image colour
  float shade = 1;                  // the fill's brightness (greyed-out buttons)
  bool raised = false;              // a button: light at the top, a darker lip at the bottom
};

struct SpriteLook {
  bool icon = false;  // true: `uv` in the atlas; false: a panel in `panel`'s style
  Rect uv;            // 0–1, v down from the atlas's first row
  PanelStyle panel;
};

class SpriteAtlas {
 public:
  static constexpr int kSize = 2048;  // pixels per side
  static constexpr int kIcon = 160;   // an icon's pixels per side
  static constexpr int kPad = 4;      // empty pixels around each, so filtering never bleeds
  static constexpr int kCellsPerRow = kSize / (kIcon + 2 * kPad);

  static SpriteAtlas& Get();  // the process's

  SpriteLook Find(std::string_view name);  // paints an icon on first use
  // The panel look of a non-icon name: the style registered for it, else a framed panel.
  static PanelStyle PanelFor(std::string_view name);
  static void RegisterPanel(std::string name, PanelStyle style);  // replaces one of that name

  // ---- for the uploader ----
  struct Cell {
    std::string name;
    int x = 0, y = 0;              // its icon's top-left pixel in the atlas
    std::vector<uint8_t> rgba;     // kIcon × kIcon premultiplied, rows top-down
  };
  uint64_t generation() const { return generation_; }  // changes when the atlas starts again
  const std::vector<Cell>& cells() const { return cells_; }
  size_t uploaded = 0;             // cells the uploader has taken so far (it resets this on a new generation)
  void Reset();                    // empties the atlas (tests; full atlases)

 private:
  std::vector<Cell> cells_;
  std::unordered_map<std::string, size_t> byName_;
  uint64_t generation_ = 1;
};

}  // namespace wb
