#pragma once
// GlyphCache: rasterised glyphs of the interface font, packed in rows into one alpha texture
// that the renderer uploads. A glyph is rasterised once per whole pixel size. When the texture
// is full it starts again empty (generation changes) and the frame's glyphs are packed afresh.
// Main thread only.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"

namespace wb {

class Font;

struct CachedGlyph {
  Rect uv;                  // 0–1, v down from the first row; empty for blank glyphs
  float left = 0, top = 0;  // pixels from the pen to the bitmap's top-left corner, y down
  float width = 0, height = 0;  // pixels
  bool blank = true;
};

class GlyphCache {
 public:
  static constexpr int kSize = 1024;       // pixels per side
  static constexpr int kMaxPixelSize = 200;  // larger text is drawn from this size, scaled up

  static GlyphCache& Get();

  // The glyph at `pixelSize` (clamped to 4–kMaxPixelSize); rasterised and packed on first use.
  const CachedGlyph& Find(const Font& font, int glyph, int pixelSize);

  // ---- for the uploader ----
  const std::vector<uint8_t>& pixels() const { return pixels_; }  // kSize × kSize alpha, rows top-down
  uint64_t generation() const { return generation_; }
  int dirtyTop = kSize, dirtyBottom = 0;  // rows changed since the uploader last took them
  void Reset();

 private:
  std::unordered_map<uint64_t, CachedGlyph> glyphs_;
  std::vector<uint8_t> pixels_ = std::vector<uint8_t>(size_t(kSize) * kSize, 0);
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  uint64_t generation_ = 1;
  const Font* font_ = nullptr;
};

}  // namespace wb
