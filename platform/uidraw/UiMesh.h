#pragma once
// UiMesh: the interface of one frame as triangles for the GPU, built headless from the
// UiSystem's draw list. Camera-mode canvases come first (their camera draws them inside its
// view, so they lie behind every overlay), then overlay canvases, each in sorting order; slices
// say which vertices go where. Images become panels (rounded
// rectangles the shader draws at any size, raised when they are a button's face) or icons from
// the SpriteAtlas, cut to their fill amount; texts become glyph quads laid out by TextLayout,
// light ones over a soft shadow; particle systems under a canvas are drawn in canvas space over
// their canvas's widgets (a metre of particle motion is kUnitsPerMetre canvas units).
// Vertices are in screen pixels, bottom-left origin.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/ui/UiSystem.h"
#include "platform/uidraw/TextLayout.h"

namespace wb {

class Button;
class Camera;
class Font;
class Image;
class ParticleSystem;
class Runtime;
class Text;

enum class UiShade : uint8_t { Panel = 0, RaisedPanel = 1, Icon = 2, Glyph = 3 };

struct UiVertex {
  float x = 0, y = 0;          // screen pixels
  float u = 0, v = 0;          // icons: sprite atlas; glyphs: glyph atlas (v down from the first row)
  float lx = 0, ly = 0;        // panels: pixels from the panel's centre, along its own axes
  float hw = 0, hh = 0;        // panels: half size, pixels
  float radius = 0, edge = 0;  // panels: corner radius and border width, pixels
  float lip = 0, shade = 0;    // raised panels: the lip's height, pixels; shade: a UiShade
  uint8_t color[4] = {255, 255, 255, 255};      // straight RGBA
  uint8_t edgeColor[4] = {0, 0, 0, 0};          // panels' border
};

// A run of the mesh's vertices drawn one way: over everything (no camera), or by a camera inside
// its view at a plane distance (metres).
struct UiSlice {
  const Camera* camera = nullptr;
  float planeDistance = 0;
  size_t first = 0, count = 0;
};

class UiMesh {
 public:
  static constexpr float kUnitsPerMetre = 80;      // particle motion under a canvas
  static constexpr float kSizeUnitsPerMetre = 180;  // particle size under a canvas

  // Lays out and collects the interface of `runtime` and turns it into triangles.
  void Build(Runtime& runtime);
  // The same from a draw list already taken (tests), with no particles.
  void Build(const std::vector<UiDrawItem>& items);

  const std::vector<UiVertex>& vertices() const { return vertices_; }  // triangles, 3 per
  const std::vector<UiSlice>& slices() const { return slices_; }       // in drawing order, covering every vertex
  int items() const { return items_; }   // widgets drawn
  int glyphs() const { return glyphs_; } // glyph quads (shadows included)

  // Where the text of a Text item lands: its layout (canvas units, the item's own rect space).
  const TextLayoutResult* LayoutOf(const Text& text) const;

 private:
  struct Layer;
  struct CachedLayout {
    std::string text;
    TextStyle style;
    Rect rect;
    TextLayoutResult result;
    uint64_t frame = 0;
  };
  void BuildAll(const std::vector<UiDrawItem>& items, const std::vector<std::pair<size_t, ParticleSystem*>>& particles);
  void AddImage(const UiDrawItem& item, const Image& image);
  void AddText(const UiDrawItem& item, const Text& text);
  void AddParticles(const ParticleSystem& ps, float scale);
  void Polygon(const std::vector<Vector2>& rectPoints, const UiDrawItem& item, const Rect& shapeRect, const Rect& uvRect,
               const Rect& uv, UiShade shade, float radius, float edge, float lip, Color color, Color edgeColor);
  void Quad(const Vector2 screen[4], const Vector2 uv[4], UiShade shade, Color color);

  std::vector<UiVertex> vertices_;
  std::vector<UiSlice> slices_;
  std::unordered_map<const Text*, CachedLayout> layouts_;
  uint64_t frame_ = 0;
  int items_ = 0, glyphs_ = 0;
  std::unordered_map<const Button*, float> sunk_;  // pressed buttons this frame: how far their face sank, pixels
};

// The points of a rectangle that a fill of `amount` shows, in order around it (a fan from the
// first point for radial fills). Shared with tests.
std::vector<Vector2> FilledPolygon(const Rect& rect, int method, int origin, bool clockwise, float amount);

}  // namespace wb
