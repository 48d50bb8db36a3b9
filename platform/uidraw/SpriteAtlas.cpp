/*
 * Resolves a sprite name to a look: a rectangle in the atlas for an icon, a panel style for
 * anything else. Find paints an unknown icon into the next free cell, and byName_ maps the name to
 * its index in cells_, so the two must grow and be cleared together.
 */
#include "platform/uidraw/SpriteAtlas.h"

#include <map>

#include "platform/uidraw/IconPainter.h"
#include "platform/uidraw/Icons.h"

namespace wb {

SpriteAtlas& SpriteAtlas::Get() {
  static SpriteAtlas atlas;
  return atlas;
}

void SpriteAtlas::Reset() {
  cells_.clear();
  byName_.clear();
  uploaded = 0;
  ++generation_;
}

namespace {
std::map<std::string, PanelStyle, std::less<>>& Panels() {
  static std::map<std::string, PanelStyle, std::less<>> panels;
  return panels;
}
}  // namespace

void SpriteAtlas::RegisterPanel(std::string name, PanelStyle style) { Panels()[std::move(name)] = style; }

PanelStyle SpriteAtlas::PanelFor(std::string_view name) {
  auto it = Panels().find(name);
  if (it != Panels().end()) return it->second;
  PanelStyle framed;
  framed.edge = 3;  // a framed panel: the default for names nothing registered
  return framed;
}

SpriteLook SpriteAtlas::Find(std::string_view name) {
  SpriteLook look;
  auto it = byName_.find(std::string(name));
  if (it == byName_.end()) {
    if (!Icons::Has(name)) {
      look.panel = PanelFor(name);
      return look;
    }
    constexpr int kCells = kCellsPerRow * kCellsPerRow;
    // 2048 / 168 gives 12 cells a row, 144 in all, so the 145th icon empties the atlas first.
    // Rectangles handed out earlier then belong to the old generation.
    if (int(cells_.size()) >= kCells) Reset();
    IconPainter painter(kIcon);
    Icons::Paint(name, painter);
    Cell cell;
    cell.name = std::string(name);
    const int index = int(cells_.size()), stride = kIcon + 2 * kPad;
    // Index 13 is column 1 of row 1, so its icon starts at pixel (172, 172).
    cell.x = (index % kCellsPerRow) * stride + kPad;
    cell.y = (index / kCellsPerRow) * stride + kPad;
    cell.rgba = painter.Pixels();
    cells_.push_back(std::move(cell));
    it = byName_.emplace(std::string(name), cells_.size() - 1).first;
  }
  const Cell& c = cells_[it->second];
  look.icon = true;
  const float inset = 0.5f;  // half a texel keeps samples inside the icon
  look.uv = Rect((float(c.x) + inset) / kSize, (float(c.y) + inset) / kSize, (kIcon - 2 * inset) / kSize,
                 (kIcon - 2 * inset) / kSize);
  return look;
}

}  // namespace wb
