#include "platform/uidraw/SpriteAtlas.h"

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

PanelStyle SpriteAtlas::PanelFor(std::string_view name) {
  PanelStyle s;
  if (name == "upgrade_available" || name == "button") {
    s.raised = true;
    s.radius = 18;
  } else if (name == "upgrade_disabled") {
    s.radius = 18;
    s.shade = 0.55f;
  } else if (name == "skin_button") {
    s.radius = 18;
    s.edge = 4;
  } else if (name == "skin_button_selected") {
    s.radius = 18;
    s.edge = 7;
    s.edgeColor = {1, 0.82f, 0.25f, 1};
  } else {
    s.edge = 3;  // a framed panel: the default for names nothing draws
  }
  return s;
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
    if (int(cells_.size()) >= kCells) Reset();
    IconPainter painter(kIcon);
    Icons::Paint(name, painter);
    Cell cell;
    cell.name = std::string(name);
    const int index = int(cells_.size()), stride = kIcon + 2 * kPad;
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
