#pragma once
// TextLayout: where each glyph of an interface text goes inside its rectangle. Lines break at
// '\n' and wrap at spaces when a word would cross the right edge (a word wider than the whole
// rectangle breaks between letters); each line is aligned left, centred or right, and the block
// of lines sits at the top, middle or bottom. Best fit picks the largest whole font size in
// [min, max] at which every line fits the width and the block fits the height (the minimum when
// none does). Lines that do not fit the height are still laid out, so nothing is lost silently.
// Units are the caller's (canvas units); positions are in the rectangle's own space, y up.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/ui/TextAnchor.h"

namespace wb {

class Font;
class Text;

struct TextStyle {
  int fontSize = 14;                 // > 0
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;             // times the font's line height
  bool bestFit = false;
  int minSize = 10, maxSize = 40;    // best fit range

  static TextStyle Of(const Text& text);
};

struct PlacedGlyph {
  char32_t codepoint = 0;
  int glyph = 0;           // the font's glyph index
  Vector2 pen;             // on the baseline, left edge of the advance
};

struct TextLine {
  int first = 0, count = 0;  // into glyphs (spaces at wrap points are dropped)
  float left = 0;            // x of the line's start
  float width = 0;           // advances and kerning, without trailing spaces
  float baseline = 0;        // y
};

struct TextLayoutResult {
  int fontSize = 0;          // the size used (best fit's choice)
  std::vector<PlacedGlyph> glyphs;
  std::vector<TextLine> lines;
  Rect bounds;               // the block: line widths by ascent of the first to descent of the last
  bool fits = true;          // every line fits the width and the block fits the height
};

class TextLayout {
 public:
  static TextLayoutResult Layout(const Font& font, std::string_view utf8, const TextStyle& style, const Rect& rect);
  // Wrapped lines only (no positions), for measuring: the text of each line.
  static std::vector<std::u32string> WrapLines(const Font& font, std::u32string_view text, float size, float width);
};

}  // namespace wb
