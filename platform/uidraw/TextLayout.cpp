/*
 * Places text in a rectangle glyph by glyph. Wrap does the breaking and the rest builds on it:
 * WrapLines keeps its characters, Fits judges one font size by it, and Layout runs it again at the
 * chosen size and turns line-relative positions into pens. Glyph x values start from zero on each
 * line, so alignment is added last, in Layout. The size search and the final pass share Wrap and
 * kSlack, so they agree on what fits.
 */
#include "platform/uidraw/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Text.h"
#include "platform/uidraw/Font.h"

namespace wb {

namespace {

constexpr float kSlack = 1e-3f;  // a line exactly as wide as the rectangle still fits

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0'; }

struct Glyph {
  char32_t c;
  int glyph;
  float x, advance;  // from the line's start
};

struct Line {
  std::vector<Glyph> glyphs;
  // Trailing spaces are skipped from the end, so they neither count against the width nor push
  // centred or right-aligned text aside. A line of spaces alone measures 0.
  float Width() const {
    for (auto it = glyphs.rbegin(); it != glyphs.rend(); ++it)
      if (!IsSpace(it->c)) return it->x + it->advance;
    return 0;
  }
};

// Greedy wrapping; `brokeWord` tells whether a word had to be split between letters.
std::vector<Line> Wrap(const Font& font, std::u32string_view text, float size, float width, bool& brokeWord) {
  // With a width of zero or less, lines break at '\n' alone.
  const bool wrap = width > 0;
  std::vector<Line> lines(1);
  brokeWord = false;
  float x = 0;
  int previous = -1;
  auto restart = [&](Line& line) {  // re-measure a line's glyphs from x = 0
    x = 0;
    previous = -1;
    for (Glyph& g : line.glyphs) {
      if (previous >= 0) x += font.Kerning(previous, g.glyph, size);
      g.x = x;
      x += g.advance;
      previous = g.glyph;
    }
  };
  for (char32_t c : text) {
    if (c == U'\r') continue;
    if (c == U'\n') {
      lines.emplace_back();
      x = 0;
      previous = -1;
      continue;
    }
    const char32_t shown = c == U'\t' ? U' ' : c;
    const int g = font.GlyphIndex(shown);
    const float kern = previous >= 0 ? font.Kerning(previous, g, size) : 0;
    const float advance = font.Advance(g, size);
    Line& line = lines.back();
    // Spaces never cause a break, so they may run past the right edge; the next letter then
    // triggers the wrap.
    if (wrap && !IsSpace(c) && x + kern + advance > width + kSlack) {
      // The last space before this word, with a word before it, is where the line breaks.
      int cut = -1;
      for (int i = int(line.glyphs.size()) - 1; i >= 0; --i)
        if (IsSpace(line.glyphs[size_t(i)].c)) {
          cut = i;
          break;
        }
      bool wordBefore = false;
      for (int i = 0; i < cut; ++i) wordBefore = wordBefore || !IsSpace(line.glyphs[size_t(i)].c);
      Line next;
      // With glyphs one unit wide and a width of 4, the last letter of "aa bb" would end at 5. The
      // cut is the space at index 2: "aa" stays, the first "b" moves to the next line and the new
      // "b" joins it at x = 1.
      if (cut >= 0 && wordBefore) {
        next.glyphs.assign(line.glyphs.begin() + cut + 1, line.glyphs.end());
        line.glyphs.resize(size_t(cut));
        while (!line.glyphs.empty() && IsSpace(line.glyphs.back().c)) line.glyphs.pop_back();
      } else if (std::any_of(line.glyphs.begin(), line.glyphs.end(), [](const Glyph& q) { return !IsSpace(q.c); })) {
        brokeWord = true;  // one word wider than the rectangle
      } else {
        line.glyphs.clear();  // only spaces before it: the letter starts the line
      }
      if (!line.glyphs.empty()) {
        lines.push_back(std::move(next));
      } else {
        line.glyphs = std::move(next.glyphs);
      }
      Line& now = lines.back();
      restart(now);
      // The word carried over may itself be too wide with this letter: break it here.
      const float k2 = previous >= 0 ? font.Kerning(previous, g, size) : 0;
      // Say the width is 5, the carried letters take 3 and the new one takes 4: they fitted
      // before, but 7 does not, so the letter gets a line of its own.
      if (!now.glyphs.empty() && x + k2 + advance > width + kSlack) {
        brokeWord = true;
        lines.emplace_back();
        x = 0;
        previous = -1;
      }
      // Adding a line may have moved the vector's storage, so the reference is taken afresh.
      Line& target = lines.back();
      const float k3 = previous >= 0 ? font.Kerning(previous, g, size) : 0;
      target.glyphs.push_back({c, g, x + k3, advance});
      x += k3 + advance;
      previous = g;
      continue;
    }
    line.glyphs.push_back({c, g, x + kern, advance});
    x += kern + advance;
    previous = g;
  }
  return lines;
}

// Line steps lie between baselines, so three lines with a step of 20, ascent 15 and descent 5 are
// 2 * 20 + 15 + 5 = 60 high.
float BlockHeight(const Font& font, float size, float lineSpacing, size_t lines) {
  if (lines == 0) return 0;
  return font.LineHeight(size) * lineSpacing * float(lines - 1) + font.Ascent(size) + font.Descent(size);
}

bool Fits(const Font& font, std::u32string_view text, float size, float lineSpacing, const Rect& rect) {
  bool broke = false;
  std::vector<Line> lines = Wrap(font, text, size, rect.width, broke);
  if (broke) return false;
  // A single glyph wider than the rectangle sits alone on its line without setting the broken-word
  // flag, so the widths need their own check.
  if (rect.width > 0)
    for (const Line& l : lines)
      if (l.Width() > rect.width + kSlack) return false;
  return BlockHeight(font, size, lineSpacing, lines.size()) <= rect.height + kSlack;
}

}  // namespace

TextStyle TextStyle::Of(const Text& t) {
  TextStyle s;
  s.fontSize = t.fontSize;
  s.alignment = t.alignment;
  s.lineSpacing = t.lineSpacing;
  s.bestFit = t.resizeTextForBestFit;
  s.minSize = t.resizeTextMinSize;
  s.maxSize = t.resizeTextMaxSize;
  return s;
}

std::vector<std::u32string> TextLayout::WrapLines(const Font& font, std::u32string_view text, float size, float width) {
  bool broke = false;
  std::vector<std::u32string> out;
  for (const Line& l : Wrap(font, text, size, width, broke)) {
    std::u32string s;
    for (const Glyph& g : l.glyphs) s.push_back(g.c);
    out.push_back(std::move(s));
  }
  return out;
}

TextLayoutResult TextLayout::Layout(const Font& font, std::string_view utf8, const TextStyle& style, const Rect& rect) {
  TextLayoutResult r;
  const std::u32string text = DecodeUtf8(utf8);
  const float spacing = std::isfinite(style.lineSpacing) ? style.lineSpacing : 1;
  int size = std::max(1, style.fontSize);
  if (style.bestFit) {
    // A minimum above the maximum is lowered to the maximum, and sizes below 1 are raised to 1.
    int lo = std::max(1, std::min(style.minSize, style.maxSize)), hi = std::max(lo, style.maxSize);
    size = lo;
    // If 27 is the largest fit in 10 to 40, the search tries 25 (fits), 33, 29, 27 (fits) and 28,
    // and ends with 27. When nothing fits, size keeps the minimum set above.
    while (lo <= hi) {  // the largest size that fits; fitting shrinks as the size grows
      const int mid = lo + (hi - lo) / 2;
      if (Fits(font, text, float(mid), spacing, rect)) {
        size = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  r.fontSize = size;
  const float fs = float(size);

  bool broke = false;
  std::vector<Line> lines = Wrap(font, text, fs, rect.width, broke);
  const float ascent = font.Ascent(fs), step = font.LineHeight(fs) * spacing;
  const float height = BlockHeight(font, fs, spacing, lines.size());
  const Vector2 at = AnchorFraction(style.alignment);  // x: 0 left .. 1 right; y: 0 top .. 1 bottom
  // A block 60 high in a rectangle 100 high leaves 40; aligned to the middle, it starts 20 below
  // the top. If the block is taller, the remainder is negative and it sticks out above as well.
  const float top = rect.yMax() - (rect.height - height) * at.y;
  float widest = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    TextLine out;
    out.first = int(r.glyphs.size());
    out.width = l.Width();
    out.left = rect.x + (rect.width - out.width) * at.x;
    out.baseline = top - ascent - step * float(i);
    for (const Glyph& g : l.glyphs) r.glyphs.push_back({g.c, g.glyph, {out.left + g.x, out.baseline}});
    out.count = int(r.glyphs.size()) - out.first;
    widest = std::max(widest, out.width);
    r.lines.push_back(out);
  }
  const float left = rect.x + (rect.width - widest) * at.x;
  r.bounds = Rect(left, top - height, widest, height);
  r.fits = !broke && height <= rect.height + kSlack && (rect.width <= 0 || widest <= rect.width + kSlack);
  return r;
}

}  // namespace wb
