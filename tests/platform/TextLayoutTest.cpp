/*
 * Checks font measuring, line wrapping, alignment, best-fit sizing and UTF-8 decoding with the
 * interface font itself. Expected positions are computed from the font's own metrics, so they move
 * along with the results if the font changes. The fixture loads the font before each of its tests;
 * the wrapping test sends text through DecodeUtf8 and WrapLines and encodes the lines back, while
 * the layout tests call Layout directly and inspect lines, glyphs and the chosen size. The decoder
 * test needs no font.
 */
#include <gtest/gtest.h>

#include "platform/UiDraw.h"

namespace wb {
namespace {

// Encodes each code point in one, two or three bytes, enough for the text used here. The lead byte
// carries the high bits and each further byte six more: U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 |
// 0x29 = 0xA9.
std::string Utf8(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = Font::Default();
    // A fatal failure in SetUp skips the test body, so the tests can dereference font without
    // checking it.
    ASSERT_NE(font, nullptr) << "the build copies the interface font into its data directory";
  }
  std::vector<std::string> Lines(const std::string& text, float size, float width) {
    std::vector<std::string> out;
    for (const auto& l : TextLayout::WrapLines(*font, DecodeUtf8(text), size, width)) out.push_back(Utf8(l));
    return out;
  }
  const Font* font = nullptr;
};

TEST_F(TextLayoutTest, TheInterfaceFontMeasuresLikeAProportionalFont) {
  EXPECT_GT(font->Ascent(40), 30);
  EXPECT_GT(font->Descent(40), 5);
  EXPECT_GT(font->LineHeight(40), font->Ascent(40) + font->Descent(40) - 0.01f);
  EXPECT_GT(font->Width("WWWW", 30), 2 * font->Width("iiii", 30));
  // Doubling the size must double the width, so advances may not be rounded to whole pixels.
  EXPECT_NEAR(font->Width("Level 12", 60), 2 * font->Width("Level 12", 30), 0.01f);
  EXPECT_NE(font->GlyphIndex(U'é'), 0);
  GlyphBitmap a = font->Rasterize(font->GlyphIndex(U'A'), 32);
  EXPECT_GT(a.width, 10);
  EXPECT_GT(a.height, 15);
  EXPECT_LT(a.top, 0);  // above the baseline
  EXPECT_TRUE(font->Rasterize(font->GlyphIndex(U' '), 32).alpha.empty());
}

TEST_F(TextLayoutTest, LinesBreakAtNewlinesAndWrapAtSpacesBeforeTheEdge) {
  const float size = 30;
  // Measuring the words instead of fixing a width puts the cases one unit on either side of the
  // break, whatever the font's metrics are.
  const float twoWords = font->Width("Tap to", size);
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  } cases[] = {
      {"Tap to play", 0, {"Tap to play"}},                        // no width: no wrapping
      {"Tap to play", 1000, {"Tap to play"}},
      {"Tap to play", twoWords + 1, {"Tap to", "play"}},
      {"Tap to play", twoWords - 1, {"Tap", "to", "play"}},
      {"Tap to play", twoWords, {"Tap to", "play"}},               // exactly as wide still fits
      {"Level\nComplete", 1000, {"Level", "Complete"}},
      {"a\n\nb", 1000, {"a", "", "b"}},
      {"Tap    to", font->Width("Tap", size) + 2, {"Tap", "to"}},  // the spaces at the break go
      {"WWWWWW", font->Width("WWW", size) + 1, {"WWW", "WWW"}},   // a word wider than the line breaks between letters
      {"", 100, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
    EXPECT_EQ(Lines(c.text, size, c.width), c.lines);
  }
}

TEST_F(TextLayoutTest, AlignmentPlacesEveryLineAndTheBlockInsideTheRectangle) {
  const Rect rect(-200, -100, 400, 200);  // a rectangle around its pivot, as widgets have them
  TextStyle style;
  style.fontSize = 30;
  // The rectangle spans -100 to 100 with y upwards, so a top line's baseline is 100 - ascent. Two
  // lines are step + ascent + descent high, and centring puts half of that above 0. At the bottom
  // the last baseline is at -100 + descent and the first one step higher.
  const float ascent = font->Ascent(30), descent = font->Descent(30), step = font->LineHeight(30);
  const float wide = font->Width("COINS", 30), narrow = font->Width("x2", 30);
  struct Case {
    TextAnchor anchor;
    float firstLeft, secondLeft;  // the lines "COINS" and "x2"
    float firstBaseline;
  } cases[] = {
      {TextAnchor::UpperLeft, -200, -200, 100 - ascent},
      {TextAnchor::UpperCenter, -wide / 2, -narrow / 2, 100 - ascent},
      {TextAnchor::UpperRight, 200 - wide, 200 - narrow, 100 - ascent},
      {TextAnchor::MiddleCenter, -wide / 2, -narrow / 2, (step + ascent + descent) / 2 - ascent},
      {TextAnchor::LowerRight, 200 - wide, 200 - narrow, -100 + descent + step},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.anchor));
    style.alignment = c.anchor;
    TextLayoutResult r = TextLayout::Layout(*font, "COINS\nx2", style, rect);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_NEAR(r.lines[0].left, c.firstLeft, 0.01f);
    EXPECT_NEAR(r.lines[1].left, c.secondLeft, 0.01f);
    EXPECT_NEAR(r.lines[0].baseline, c.firstBaseline, 0.01f);
    EXPECT_NEAR(r.lines[0].baseline - r.lines[1].baseline, step, 0.01f);
    // The index first points into the glyph array shared by all lines; the glyph there must start
    // at its line's left edge.
    EXPECT_NEAR(r.glyphs[size_t(r.lines[1].first)].pen.x, c.secondLeft, 0.01f);
    EXPECT_TRUE(r.fits);
    EXPECT_GE(r.bounds.yMin(), rect.yMin() - 0.01f);
    EXPECT_LE(r.bounds.yMax(), rect.yMax() + 0.01f);
  }
  style.lineSpacing = 2;
  EXPECT_NEAR(TextLayout::Layout(*font, "a\nb", style, rect).lines[1].baseline,
              TextLayout::Layout(*font, "a\nb", style, rect).lines[0].baseline - 2 * step, 0.01f);
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFitsWithinItsRange) {
  TextStyle style;
  style.bestFit = true;
  style.minSize = 10;
  style.maxSize = 80;
  style.alignment = TextAnchor::MiddleCenter;
  const Rect button(-130, -50, 260, 100);
  struct Case {
    const char* text;
    int expectMin, expectMax;  // bounds on the chosen size
  } cases[] = {
      {"OK", 80, 80},                              // room to spare: the largest
      {"SKIP LEVEL WITH A VIDEO", 14, 40},         // wraps onto lines and shrinks
      {"Supercalifragilisticexpialidocious", 10, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextLayoutResult r = TextLayout::Layout(*font, c.text, style, button);
    EXPECT_GE(r.fontSize, c.expectMin);
    EXPECT_LE(r.fontSize, c.expectMax);
    // At maxSize the range holds nothing larger to try. Otherwise the same text is laid out one
    // size up with best fit off: if 23 was chosen, 24 must fail, which shows that the choice was
    // not merely one that fits.
    if (r.fontSize < style.maxSize) {  // one size larger no longer fits
      TextStyle bigger = style;
      bigger.bestFit = false;
      bigger.fontSize = r.fontSize + 1;
      EXPECT_FALSE(TextLayout::Layout(*font, c.text, bigger, button).fits);
    }
    EXPECT_TRUE(r.fits);
  }
  // Nothing fits a sliver: the minimum size, reported as not fitting.
  TextLayoutResult tiny = TextLayout::Layout(*font, "Video not available", style, Rect(0, 0, 30, 8));
  EXPECT_EQ(tiny.fontSize, 10);
  EXPECT_FALSE(tiny.fits);
  // Without best fit the text keeps its size and overflows rather than disappearing.
  TextStyle fixed;
  fixed.fontSize = 60;
  TextLayoutResult over = TextLayout::Layout(*font, "LEVEL FAILED", fixed, Rect(0, 0, 200, 40));
  EXPECT_EQ(over.fontSize, 60);
  EXPECT_FALSE(over.fits);
  EXPECT_EQ(over.glyphs.size(), 11u);  // "LEVEL" and "FAILED" on two lines, the space dropped
}

TEST(Utf8Test, MalformedBytesBecomeReplacementCharactersAndDecodingCarriesOn) {
  EXPECT_EQ(DecodeUtf8("Caf\xC3\xA9 \xE2\x82\xAC"), U"Café €");
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(DecodeUtf8("a\xFF" "b"), U"a\uFFFDb");
  EXPECT_EQ(DecodeUtf8("a\xC3"), U"a\uFFFD");           // cut off at the end
  EXPECT_EQ(DecodeUtf8("\xC0\xAF" "x"), U"\uFFFD\uFFFDx");  // an overlong form
  // Each byte of a rejected sequence gets its own replacement, three here and two for the overlong
  // form above.
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // a surrogate
}

}  // namespace
}  // namespace wb
