/*
 * Packs glyph bitmaps left to right in shelves, each as tall as its tallest glyph, and remembers
 * where each landed. Find returns a known entry, or rasterises the glyph, copies it in and widens
 * the dirty rows. Reset empties everything and raises the generation, and Find may call it midway,
 * so entries and uvs obtained earlier are then dead: copy what you need and compare generations.
 */
#include "platform/uidraw/GlyphCache.h"

#include <algorithm>
#include <cstring>

#include "platform/uidraw/Font.h"

namespace wb {

GlyphCache& GlyphCache::Get() {
  static GlyphCache cache;
  return cache;
}

void GlyphCache::Reset() {
  glyphs_.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  shelfX_ = shelfY_ = 1;
  shelfHeight_ = 0;
  dirtyTop = 0;
  dirtyBottom = kSize;
  ++generation_;
}

const CachedGlyph& GlyphCache::Find(const Font& font, int glyph, int pixelSize) {
  if (font_ != &font) {  // one font at a time: the interface's
    if (font_) Reset();
    font_ = &font;
  }
  pixelSize = std::clamp(pixelSize, 4, kMaxPixelSize);
  // The clamped size fits in the low 16 bits, so glyph and size can't collide.
  const uint64_t key = (uint64_t(uint32_t(glyph)) << 16) | uint64_t(pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  GlyphBitmap b = font.Rasterize(glyph, float(pixelSize));
  CachedGlyph g;
  g.left = float(b.left);
  g.top = float(b.top);
  g.width = float(b.width);
  g.height = float(b.height);
  // Blank or oversized bitmaps take no space but are still cached, with blank left true, so they
  // are not rasterised again.
  if (b.width > 0 && b.height > 0 && b.width < kSize - 2 && b.height < kSize - 2) {
    // One empty pixel separates neighbours: after a shelf at 1 with a tallest glyph of 20, the
    // next starts at 22.
    if (shelfX_ + b.width + 1 > kSize) {  // next row
      shelfX_ = 1;
      shelfY_ += shelfHeight_ + 1;
      shelfHeight_ = 0;
    }
    if (shelfY_ + b.height + 1 > kSize) {  // full: start again; the caller's frame repacks what it needs
      Reset();
      font_ = &font;
    }
    const int x = shelfX_, y = shelfY_;
    for (int row = 0; row < b.height; ++row)
      std::memcpy(&pixels_[size_t(y + row) * kSize + size_t(x)], &b.alpha[size_t(row) * size_t(b.width)], size_t(b.width));
    shelfX_ += b.width + 1;
    shelfHeight_ = std::max(shelfHeight_, b.height);
    dirtyTop = std::min(dirtyTop, y);
    dirtyBottom = std::max(dirtyBottom, y + b.height);
    g.uv = Rect(float(x) / kSize, float(y) / kSize, float(b.width) / kSize, float(b.height) / kSize);
    g.blank = false;
  }
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace wb
