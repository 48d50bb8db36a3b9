/*
 * Parses TrueType bytes with stb_truetype and answers measuring and drawing questions at a given
 * size from values kept in font units. A Font is built in FromData alone: Load feeds it a file,
 * and Default feeds it the installed content, then the candidate files in turn. Text passes
 * through DecodeUtf8 and GlyphIndex to Advance and Kerning, the chain Width runs for a line. Const
 * methods fill the maps in Impl, so reading a shared font still changes it.
 */
#include "platform/uidraw/Font.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace wb {

namespace {
constexpr const char* kFontFile = "DejaVuSans-Bold.ttf";

struct Metrics {
  int advance = 0;  // font units
};
}  // namespace

struct Font::Impl {
  std::vector<uint8_t> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units; descent < 0
  float unitsPerEm = 1;
  mutable std::unordered_map<char32_t, int> glyphs;
  mutable std::unordered_map<int, Metrics> metrics;
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::shared_ptr<const Font> Font::FromData(std::vector<uint8_t> ttf, std::string* error) {
  auto impl = std::make_unique<Impl>();
  // The bytes move into Impl before parsing because stbtt_fontinfo keeps a pointer into them; they
  // must stay unchanged as long as the font lives.
  impl->data = std::move(ttf);
  // The header of a font file takes 12 bytes, so shorter or empty input is turned down before stb
  // reads it.
  const int offset = impl->data.size() >= 12 ? stbtt_GetFontOffsetForIndex(impl->data.data(), 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
    if (error) *error = "not a TrueType font";
    return nullptr;
  }
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  const float perEm = stbtt_ScaleForMappingEmToPixels(&impl->info, 1);
  // Written as a negation so that NaN fails too, before the division below.
  if (!(perEm > 0) || impl->ascent <= 0) {
    if (error) *error = "the font has no usable metrics";
    return nullptr;
  }
  // stb gives the scale for an em of one pixel, so its inverse is the em in font units: 1/2048
  // becomes 2048.
  impl->unitsPerEm = 1 / perEm;
  return std::shared_ptr<const Font>(new Font(std::move(impl)));
}

std::shared_ptr<const Font> Font::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return nullptr;
  }
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  auto font = FromData(std::move(data), &why);
  if (!font && error) *error = path + ": " + why;
  return font;
}

std::vector<std::string> Font::DefaultCandidates() {
  std::vector<std::string> out;
#ifdef WB_FONT_DIR
  out.push_back(std::string(WB_FONT_DIR) + "/" + kFontFile);
#endif
  // A build moved elsewhere keeps its data beside the program.
  std::error_code ec;
  // This link exists on Linux; where it can't be read, ec is set and the candidate is left out.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) out.push_back((exe.parent_path() / "data" / "fonts" / kFontFile).string());
  out.push_back(std::string("/usr/share/fonts/truetype/dejavu/") + kFontFile);
  return out;
}

const Font* Font::Default() {
  // The static keeps the result of one search, null included, so a font that appears later is not
  // picked up. Reasons gather in errors and are logged only when every source has failed.
  static const std::shared_ptr<const Font> font = [] {
    std::string errors;
    // The game's content first: on a phone that is the only place the font is.
    if (const ResourceReader* content = ResourceReader::Installed()) {
      const std::string name = std::string("fonts/") + kFontFile;
      std::string bytes, why;
      if (content->Read(name, bytes, &why)) {
        if (auto f = FromData(std::vector<uint8_t>(bytes.begin(), bytes.end()), &why)) return f;
        why = content->Where(name) + ": " + why;
      }
      errors = why;
    }
    for (const std::string& path : DefaultCandidates()) {
      std::string why;
      if (auto f = Load(path, &why)) return f;
      errors += (errors.empty() ? "" : "; ") + why;
    }
    Log::Error("no interface font (" + errors + "); texts are not drawn");
    return std::shared_ptr<const Font>();
  }();
  return font.get();
}

// With 2048 units per em, size 32 gives 1/64, so an advance of 1280 units measures 20.
float Font::Scale(float size) const { return size / impl_->unitsPerEm; }
float Font::Ascent(float size) const { return float(impl_->ascent) * Scale(size); }
float Font::Descent(float size) const { return float(-impl_->descent) * Scale(size); }
float Font::LineHeight(float size) const {
  return float(impl_->ascent - impl_->descent + impl_->lineGap) * Scale(size);
}

int Font::GlyphIndex(char32_t codepoint) const {
  auto it = impl_->glyphs.find(codepoint);
  if (it != impl_->glyphs.end()) return it->second;
  // A codepoint the font lacks gives 0, which is cached like any other result.
  const int g = stbtt_FindGlyphIndex(&impl_->info, int(codepoint));
  impl_->glyphs.emplace(codepoint, g);
  return g;
}

// The cache holds unscaled font units, so one entry per glyph serves every size.
float Font::Advance(int glyph, float size) const {
  auto it = impl_->metrics.find(glyph);
  if (it == impl_->metrics.end()) {
    Metrics m;
    int lsb = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &m.advance, &lsb);
    it = impl_->metrics.emplace(glyph, m).first;
  }
  return float(it->second.advance) * Scale(size);
}

float Font::Kerning(int left, int right, float size) const {
  return float(stbtt_GetGlyphKernAdvance(&impl_->info, left, right)) * Scale(size);
}

float Font::Width(std::string_view utf8, float size) const {
  float w = 0;
  // -1 marks the start of the line, where there is no pair to kern; 0 can't serve, being a real
  // glyph index.
  int previous = -1;
  for (char32_t c : DecodeUtf8(utf8)) {
    const int g = GlyphIndex(c);
    if (previous >= 0) w += Kerning(previous, g, size);
    w += Advance(g, size);
    previous = g;
  }
  return w;
}

GlyphBitmap Font::Rasterize(int glyph, float pixelSize) const {
  GlyphBitmap b;
  const float s = Scale(pixelSize);
  // Zero, negative, NaN and infinite sizes give an empty bitmap instead of reaching stb.
  if (!(s > 0) || !std::isfinite(s)) return b;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The box is relative to the pen with y down, so y0 is negative for a glyph that rises above the
  // baseline.
  stbtt_GetGlyphBitmapBox(&impl_->info, glyph, s, s, &x0, &y0, &x1, &y1);
  if (x1 <= x0 || y1 <= y0) return b;
  b.width = x1 - x0;
  b.height = y1 - y0;
  b.left = x0;
  b.top = y0;
  b.alpha.assign(size_t(b.width) * size_t(b.height), 0);
  stbtt_MakeGlyphBitmap(&impl_->info, b.alpha.data(), b.width, b.height, b.width, s, s, glyph);
  return b;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto c = uint8_t(s[i]);
    // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
    // can't start a sequence.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + size_t(extra) >= s.size()) {  // a stray or cut-off sequence
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
    for (int k = 1; k <= extra; ++k) {
      const auto d = uint8_t(s[i + size_t(k)]);
      if ((d & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (d & 0x3F);
    }
    // The smallest code point each length may encode, which rejects overlong forms. C0 80 decodes
    // to 0, below 0x80, so it yields one U+FFFD for C0 and another for the stray 80.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(U'\uFFFD');
      ++i;  // resynchronise on the next byte
      continue;
    }
    out.push_back(cp);
    i += size_t(extra) + 1;
  }
  return out;
}

}  // namespace wb
