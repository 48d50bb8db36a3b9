#pragma once
// What the interface renderer needs besides the widgets: the font, text layout, the sprite
// atlas of icons drawn from shapes, and the geometry of a frame's interface. All of it runs
// headless (the GL backend only uploads and draws), so tests measure it without a window.
// Each class has its own header under platform/uidraw/.
//
//   Font          a TrueType font through stb_truetype; Font::Default() is the interface font
//   TextLayout    line breaks, alignment and best fit of a text in its rectangle

#include "platform/uidraw/Font.h"
#include "platform/uidraw/TextLayout.h"
