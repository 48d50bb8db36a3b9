#pragma once
// What the interface renderer needs besides the widgets: the font, text layout, the sprite
// atlas of icons drawn from shapes, and the geometry of a frame's interface. All of it runs
// headless (the GL backend only uploads and draws), so tests measure it without a window.
// Each class has its own header under platform/uidraw/.
//
//   Font          a TrueType font through stb_truetype; Font::Default() is the interface font
//   TextLayout    line breaks, alignment and best fit of a text in its rectangle
//   GlyphCache    rasterised glyphs packed into one alpha texture
//   IconPainter   anti-aliased shapes (signed distances) painted into a square picture
//   Icons         the bank of named icons painted from shapes, filled by the content
//   SpriteAtlas   a sprite name's look: an icon cell in the atlas, or a panel style
//   UiMesh        a frame's interface as triangles: panels, icons, glyphs, canvas particles

#include "platform/uidraw/Font.h"
#include "platform/uidraw/GlyphCache.h"
#include "platform/uidraw/IconPainter.h"
#include "platform/uidraw/Icons.h"
#include "platform/uidraw/SpriteAtlas.h"
#include "platform/uidraw/TextLayout.h"
#include "platform/uidraw/UiMesh.h"
