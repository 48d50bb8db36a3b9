#pragma once
// Font: a TrueType font in memory, measured and rasterised with stb_truetype. Sizes are "font
// sizes" as the interface uses them: the em square in pixels (or canvas units). The interface
// font is DejaVu Sans Bold, copied into the build's data directory; Default() finds it once.
// Measuring is deterministic and needs no GPU, so text layout runs and is tested headless.
// Main thread only (glyph metrics are cached on first use).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wb {

struct GlyphBitmap {
  int width = 0, height = 0;   // pixels; 0 for blank glyphs (space)
  int left = 0, top = 0;       // pixels from the pen on the baseline to the bitmap's top-left, y down
  std::vector<uint8_t> alpha;  // width × height coverage, rows top-down
};

class Font {
 public:
  // Null (and *error says why) when the file is missing or is not a font.
  static std::shared_ptr<const Font> Load(const std::string& path, std::string* error = nullptr);
  static std::shared_ptr<const Font> FromData(std::vector<uint8_t> ttf, std::string* error = nullptr);
  // The interface font: the build's data copy, else the system's DejaVu; null (logged once) if neither.
  static const Font* Default();
  static std::vector<std::string> DefaultCandidates();  // where Default looks, in order

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // ---- metrics at a font size (pixels or canvas units per em) ----
  float Scale(float size) const;          // font units → size units
  float Ascent(float size) const;         // above the baseline, > 0
  float Descent(float size) const;        // below the baseline, > 0
  float LineHeight(float size) const;     // baseline to baseline
  int GlyphIndex(char32_t codepoint) const;  // 0: the font's missing-glyph box
  float Advance(int glyph, float size) const;
  float Kerning(int left, int right, float size) const;
  float Width(std::string_view utf8, float size) const;  // one line, advances and kerning

  // The glyph's coverage at `pixelSize` pixels per em.
  GlyphBitmap Rasterize(int glyph, float pixelSize) const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// UTF-8 to code points; a malformed sequence becomes U+FFFD and decoding carries on.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace wb
