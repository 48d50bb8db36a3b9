#pragma once
// Text: a string drawn in the interface font inside its rectangle. Texts take no presses by
// default (a label on a button lets the press through to the button's image below it).

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace wb {

class Text final : public Graphic {
  WB_COMPONENT(Text)
 public:
  Text() {
    raycastTarget = false;
    color = {0.196f, 0.196f, 0.196f, 1};
  }

  std::string text;                       // UTF-8; '\n' breaks lines
  int fontSize = 14;                      // canvas units (pixels at scale factor 1)
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;                  // times the font's line height
  // Best fit: the renderer picks the largest size in [min, max] at which the text fits its rectangle.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
};

}  // namespace wb
