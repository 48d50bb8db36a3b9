/*
 * Turns the interface's draw list into triangles, cut into slices that share a camera and plane
 * distance. Build settles the layout, collects the items and finds each particle system's place
 * among them; BuildAll walks them in that order and hands them to the Add methods, which append
 * vertices directly or through Polygon and Quad. Positions are screen pixels, y up. Quads hold
 * coordinates into the glyph and sprite textures, so a change of either generation during the walk
 * calls for a second pass. sunk_ carries a pressed button's depth from its face to the items after
 * it.
 */
#include "platform/uidraw/UiMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/effects/Camera.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/RenderWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGeometry.h"
#include "platform/uidraw/Font.h"
#include "platform/uidraw/GlyphCache.h"
#include "platform/uidraw/SpriteAtlas.h"

namespace wb {

namespace {

constexpr float kDeg = Mathf::PI / 180;

float Len(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// An item's own rect space (canvas units, y up) to screen pixels.
struct ItemMap {
  Vector2 origin, ax, ay;  // screen point of rect (x, y); pixels per unit along its axes
  Rect rect;
  explicit ItemMap(const UiDrawItem& it) : rect(it.rect) {
    origin = it.corners[0];
    // Corners run bottom-left, top-left, top-right, bottom-right. A rectangle without width has no
    // direction to measure, so its axis falls back to pixelsPerUnit and the division by zero is
    // avoided; the same goes for height below.
    ax = rect.width > 0 ? (it.corners[3] - it.corners[0]) / rect.width : Vector2{it.pixelsPerUnit, 0};
    ay = rect.height > 0 ? (it.corners[1] - it.corners[0]) / rect.height : Vector2{0, it.pixelsPerUnit};
  }
  Vector2 operator()(Vector2 q) const { return origin + ax * (q.x - rect.x) + ay * (q.y - rect.y); }
  // True when the item is neither rotated nor mirrored, the case in which AddText may shift glyphs
  // to whole pixels.
  bool axisAligned() const { return std::fabs(ax.y) < 1e-4f && std::fabs(ay.x) < 1e-4f && ax.x > 0 && ay.y > 0; }
};

void Pack(uint8_t out[4], Color c) {
  auto b = [](float v) { return uint8_t(std::lround(Mathf::Clamp01(v) * 255)); };
  out[0] = b(c.r);
  out[1] = b(c.g);
  out[2] = b(c.b);
  out[3] = b(c.a);
}

// Follows a ray from c to where it leaves the rectangle: the nearest of the sides it heads for
// wins. From the centre of a 100 by 100 square at 45 degrees both distances are 70.7, which is the
// corner. Directions nearly parallel to a side skip that side, as the division would blow up. A
// point on a side looking outwards gets distance 0 and stays where it is.
Vector2 Boundary(const Rect& r, Vector2 c, float degrees) {
  const Vector2 d{std::cos(degrees * kDeg), std::sin(degrees * kDeg)};
  float t = 1e30f;
  if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (r.xMin() - c.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (r.yMin() - c.y) / d.y);
  return c + d * std::max(t, 0.0f);
}

// Green weighs most: pure green gives 0.59 and pure red 0.3, so AddText, which compares with 0.45,
// puts a shadow under green letters but not under red ones.
float Luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// A stable pseudo-random number in [0, 1) for one particle (its start values do not change).
float Hash(const Particle& p, int salt) {
  uint32_t h = uint32_t(p.lifetime * 9973.0f) * 2654435761u ^ uint32_t(p.startSize * 7919.0f + float(salt)) * 40503u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // The low 24 bits fit a float exactly, so the quotient stays below 1.
  return float(h & 0xFFFFFF) / float(0x1000000);
}

// Runs round the colour wheel as h goes from 0 to 1: 0 is red, 1/3 green, 2/3 blue. The floor of
// 0.35 in each channel keeps the colours light, so red comes out as (1, 0.35, 0.35).
Color Hue(float h) {
  const float r = Mathf::Clamp01(std::fabs(h * 6 - 3) - 1), g = Mathf::Clamp01(2 - std::fabs(h * 6 - 2)),
              b = Mathf::Clamp01(2 - std::fabs(h * 6 - 4));
  return {0.35f + 0.65f * r, 0.35f + 0.65f * g, 0.35f + 0.65f * b, 1};
}

// The canvas a widget (or particle system) sorts with: the first root or override-sorting
// canvas above it; null when a canvas on the way is switched off.
Canvas* SortingCanvas(const Transform& t) {
  for (const Transform* x = &t; x; x = x->parent())
    if (Canvas* c = x->gameObject().GetComponent<Canvas>()) {
      if (!c->enabled()) return nullptr;
      if (c->isRootCanvas() || c->overrideSorting) return c;
    }
  return nullptr;
}

// The camera that draws an item's canvas in its view; null for an overlay (also a camera-mode
// canvas whose camera is gone or switched off, as it would otherwise not show at all).
const Camera* WorldCameraOf(Canvas* c) {
  Canvas* root = c ? c->rootCanvas() : nullptr;
  if (!root || root->renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
  const Camera* camera = root->worldCamera.get();
  return camera && camera->isActiveAndEnabled() ? camera : nullptr;
}

// Overlays all report 0, so differing planeDistance values on their canvases do not split slices
// in BuildAll.
float PlaneDistanceOf(Canvas* c) { return c && WorldCameraOf(c) ? c->rootCanvas()->planeDistance : 0; }

}  // namespace

// Returns the outline of the filled part of a rectangle, or no points when nothing is filled.
// Straight fills give a smaller rectangle. Radial fills give a fan whose first point is the pivot,
// followed by the points along the border in sweep order; Polygon builds its triangles from that
// first point, so the pivot must stay in front.
std::vector<Vector2> FilledPolygon(const Rect& r, int method, int origin, bool clockwise, float amount) {
  const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  // A NaN amount also ends up here and gives the whole rectangle.
  if (!(amount < 1)) return {corners, corners + 4};
  if (!(amount > 0)) return {};
  origin = std::clamp(origin, 0, 3);
  if (method == 0) {  // horizontal: from the left (0) or the right (1)
    // With a width of 200 and an amount of 0.25 from the right, the strip runs from 150 to 200.
    const float w = r.width * amount, x = origin == 1 ? r.xMax() - w : r.xMin();
    return {{x, r.yMin()}, {x, r.yMax()}, {x + w, r.yMax()}, {x + w, r.yMin()}};
  }
  if (method == 1) {  // vertical: from the bottom (0) or the top (1)
    const float h = r.height * amount, y = origin == 1 ? r.yMax() - h : r.yMin();
    return {{r.xMin(), y}, {r.xMin(), y + h}, {r.xMax(), y + h}, {r.xMax(), y}};
  }
  Vector2 c;
  float low, range;  // the angles the fill may cover: [low, low + range]
  float start;       // where it starts, sweeping clockwise (angles falling) or not
  if (method == 2) {  // radial 90 about a corner: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right
    const Vector2 at[] = {corners[0], corners[1], corners[2], corners[3]};
    // The quarter turn that faces into the rectangle from each corner: from the top-left it is 270
    // to 360 degrees, right round to down.
    const float lows[] = {0, 270, 180, 90};
    c = at[origin];
    low = lows[origin];
    range = 90;
  } else if (method == 3) {  // radial 180 about an edge's middle: 0 bottom, 1 left, 2 top, 3 right
    const Vector2 at[] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
    const float lows[] = {0, 270, 180, 90};
    c = at[origin];
    low = lows[origin];
    range = 180;
  } else {  // radial 360 about the centre, starting at 0 bottom, 1 left, 2 top, 3 right
    const float starts[] = {270, 180, 90, 0};
    c = r.center();
    // Shifting low by a full turn makes start below equal starts[origin] in both directions: from
    // the bottom, clockwise, low is -90 and start is -90 + 360 = 270.
    low = starts[origin] - (clockwise ? 360 : 0);
    range = 360;
  }
  start = clockwise ? low + range : low;
  const float sweep = range * amount, dir = clockwise ? -1.0f : 1.0f;
  std::vector<std::pair<float, Vector2>> along;  // corners strictly inside the sweep, by distance from its start
  for (const Vector2& k : corners) {
    const Vector2 d = k - c;
    // In a radial 90 fill the pivot is itself a corner, which has no angle from itself and is
    // already the first point.
    if (Len(d) < 1e-5f) continue;
    float a = std::atan2(d.y, d.x) / kDeg;
    // The angle travelled from the start to this corner, brought into 0 to 360. For a square half
    // filled clockwise from the top, start is 90 and sweep 180: the top-right corner lies at 45
    // and the bottom-right at 135, both inside, while the bottom-left at 225 and the top-left at
    // 315 are left out.
    float s = std::fmod((a - start) * dir, 360.0f);
    if (s < 0) s += 360;
    if (s > 1e-3f && s < sweep - 1e-3f) along.emplace_back(s, k);
  }
  std::sort(along.begin(), along.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Vector2> out{c, Boundary(r, c, start)};
  for (const auto& [s, k] : along) out.push_back(k);
  out.push_back(Boundary(r, c, start + dir * sweep));
  return out;
}

// ---- building ----

void UiMesh::Build(Runtime& runtime) {
  // Layout has to be settled before the list is collected, since the items carry finished corners
  // and rectangles. Items of camera canvases are then moved ahead of overlay items, each group
  // keeping its own order.
  UiSystem& ui = runtime.Service<UiSystem>();
  ui.UpdateLayout();
  std::vector<UiDrawItem> items;
  ui.CollectDrawList(items);
  std::stable_partition(items.begin(), items.end(), [](const UiDrawItem& i) { return WorldCameraOf(i.canvas) != nullptr; });

  std::vector<std::pair<size_t, ParticleSystem*>> particles;
  for (Scene* scene : {&runtime.activeScene(), &runtime.persistentScene()}) {
    RenderWorld* world = RenderWorld::Of(*scene);
    if (!world) continue;
    for (ParticleSystem* ps : world->particleSystems()) {
      if (!ps->particleCount()) continue;
      Canvas* layer = SortingCanvas(ps->transform());
      if (!layer || !layer->rootCanvas()->isActiveAndEnabled()) continue;
      // Particles go right after the last item of their canvas. With items on canvases A, A, B, a
      // system on A gets index 2 and is emitted before B's item. A canvas without items leaves its
      // particles at the very end.
      size_t at = items.size();
      for (size_t i = items.size(); i-- > 0;)
        if (items[i].canvas == layer) {
          at = i + 1;
          break;
        }
      particles.emplace_back(at, ps);
    }
  }
  // BuildAll consumes this list with one forward cursor, so the indices must ascend; systems with
  // the same index keep the order in which they were found.
  std::stable_sort(particles.begin(), particles.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  BuildAll(items, particles);
}

void UiMesh::Build(const std::vector<UiDrawItem>& items) { BuildAll(items, {}); }

void UiMesh::BuildAll(const std::vector<UiDrawItem>& items, const std::vector<std::pair<size_t, ParticleSystem*>>& particles) {
  ++frame_;
  // A texture that fills up mid-frame starts again empty; build once more so every quad refers
  // to the new packing.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const uint64_t glyphs = GlyphCache::Get().generation(), sprites = SpriteAtlas::Get().generation();
    // A second attempt starts from nothing: vertices kept from the first would be drawn twice and
    // could point into the old packing.
    vertices_.clear();
    slices_.clear();
    sunk_.clear();
    items_ = glyphs_ = 0;
    size_t next = 0;
    for (size_t i = 0; i <= items.size(); ++i) {
      for (; next < particles.size() && particles[next].first == i; ++next) {
        const ParticleSystem& ps = *particles[next].second;
        Canvas* canvas = SortingCanvas(ps.transform());
        AddParticles(ps, canvas ? canvas->scaleFactor() : 1);
      }
      if (i == items.size()) break;
      // Items that draw the same way share a slice; a canvas's particles go with its last item.
      const Camera* camera = WorldCameraOf(items[i].canvas);
      const float distance = PlaneDistanceOf(items[i].canvas);
      // The slice is opened before the transparency test below, so a canvas whose items are all
      // invisible still has one for its particles. The previous slice's count can be set only now,
      // when its last vertex is known.
      if (slices_.empty() || slices_.back().camera != camera || slices_.back().planeDistance != distance) {
        if (!slices_.empty()) slices_.back().count = vertices_.size() - slices_.back().first;
        slices_.push_back({camera, distance, vertices_.size(), 0});
      }
      UiDrawItem item = items[i];
      if (item.color.a <= 0.001f) continue;
      // This relies on the button's face coming earlier in the list, as AddImage records the depth
      // when it draws the pressed face. The face itself is excluded because AddImage has already
      // lowered it.
      if (item.button && item.graphic != item.button->target())  // a pressed button's labels and icons sink with it
        if (auto it = sunk_.find(item.button); it != sunk_.end())
          for (Vector2& c : item.corners) c.y -= it->second;
      if (auto* image = dynamic_cast<const Image*>(item.graphic)) {
        AddImage(item, *image);
      } else if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
        AddText(item, *text);
      }
    }
    // Without items no slice was opened, so one is added here, and there is at least one to close.
    if (slices_.empty()) slices_.push_back({});
    slices_.back().count = vertices_.size() - slices_.back().first;
    if (glyphs == GlyphCache::Get().generation() && sprites == SpriteAtlas::Get().generation()) break;
  }
  // A layout last used in frame 10 is dropped in frame 131. The Text pointers serve as keys and
  // are not followed here, so a destroyed Text does no harm.
  std::erase_if(layouts_, [this](const auto& e) { return e.second.frame + 120 < frame_; });
}

// Emits the outline as a triangle fan, n points giving n - 2 triangles. Each vertex also carries
// its pixel offset from the centre of shapeRect and that rectangle's half size, so a partly filled
// panel is still shaped by the full rectangle, not by the cut outline. radius, edge and lip must
// therefore be in pixels too. points and both rectangles are in the item's own units.
void UiMesh::Polygon(const std::vector<Vector2>& points, const UiDrawItem& item, const Rect& shapeRect, const Rect& uvRect,
                     const Rect& uv, UiShade shade, float radius, float edge, float lip, Color color, Color edgeColor) {
  if (points.size() < 3) return;
  const ItemMap map(item);
  const float sx = Len(map.ax), sy = Len(map.ay);
  const Vector2 centre = shapeRect.center();
  auto vertex = [&](Vector2 q) {
    UiVertex v;
    const Vector2 s = map(q);
    v.x = s.x;
    v.y = s.y;
    if (uvRect.width > 0 && uvRect.height > 0) {
      v.u = uv.x + (q.x - uvRect.x) / uvRect.width * uv.width;
      // Rect space has y up but the texture has v down, so the top edge maps to uv.y.
      v.v = uv.y + (1 - (q.y - uvRect.y) / uvRect.height) * uv.height;
    }
    v.lx = (q.x - centre.x) * sx;
    v.ly = (q.y - centre.y) * sy;
    v.hw = shapeRect.width * 0.5f * sx;
    v.hh = shapeRect.height * 0.5f * sy;
    v.radius = radius;
    v.edge = edge;
    v.lip = lip;
    v.shade = float(shade);
    Pack(v.color, color);
    Pack(v.edgeColor, edgeColor);
    return v;
  };
  const UiVertex first = vertex(points[0]);
  UiVertex previous = vertex(points[1]);
  for (size_t i = 2; i < points.size(); ++i) {
    const UiVertex current = vertex(points[i]);
    vertices_.push_back(first);
    vertices_.push_back(previous);
    vertices_.push_back(current);
    previous = current;
  }
}

// Both arrays go bottom-left, top-left, top-right, bottom-right, and the two triangles share the
// diagonal from 0 to 2. Shape fields such as lx and radius keep their defaults.
void UiMesh::Quad(const Vector2 screen[4], const Vector2 uv[4], UiShade shade, Color color) {
  UiVertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].x = screen[i].x;
    v[i].y = screen[i].y;
    v[i].u = uv[i].x;
    v[i].v = uv[i].y;
    v[i].shade = float(shade);
    Pack(v[i].color, color);
  }
  for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(v[i]);
}

void UiMesh::AddImage(const UiDrawItem& item, const Image& image) {
  ++items_;
  const Rect rect = item.rect;
  SpriteLook look;
  if (image.sprite) look = SpriteAtlas::Get().Find(image.sprite.name);
  const bool filled = image.type == Image::Type::Filled;
  const float amount = filled ? image.fillAmount() : 1;
  const ItemMap map(item);
  const float scale = std::max(Len(map.ax), 1e-4f);

  if (look.icon) {
    // The texture rectangle spans the whole drawn area, so a partial fill cuts the icon off
    // instead of squeezing it.
    const Rect drawn = image.DrawnRect(rect);
    const auto points = FilledPolygon(drawn, int(image.fillMethod), image.fillOrigin, image.fillClockwise, amount);
    Polygon(points, item, drawn, drawn, look.uv, UiShade::Icon, 0, 0, 0, item.color, {});
    return;
  }

  PanelStyle style;
  const bool face = item.button && item.button->target() == item.graphic;
  if (image.sprite) {
    style = look.panel;
  } else {
    style.radius = filled ? 12 : 10;
    style.edge = 0;
    style.raised = face;
    if (face) style.radius = 18;
  }
  // The bounding box of the corners covers rotated items as well; from 98 percent of the screen
  // both ways the item counts as full screen and loses its rounding and lip.
  Vector2 lo = item.corners[0], hi = item.corners[0];
  for (const Vector2& c : item.corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  const Vector2 screen = UiGeometry::ScreenSize();
  const bool fullScreen = hi.x - lo.x >= screen.x * 0.98f && hi.y - lo.y >= screen.y * 0.98f;
  if (fullScreen) style.raised = false;  // a screen-sized button is a backdrop, not a key to press
  const float half = std::min(rect.width, rect.height) * 0.5f * scale;
  const float radius = fullScreen ? 0 : std::min(style.radius * scale, half);
  // The lip is 6 units or 12 percent of the height, whichever is less. A button 40 units high at 2
  // pixels per unit gets min(12, 9.6) = 9.6 pixels.
  float lip = style.raised ? std::min(6 * scale, rect.height * 0.12f * scale) : 0;
  Color color = item.color;
  color.r *= style.shade;
  color.g *= style.shade;
  color.b *= style.shade;
  Color edgeColor = style.edgeColor;
  edgeColor.a *= item.color.a;

  UiDrawItem at = item;
  // A lip of 10 pixels lets the face drop 6 and keeps 4 showing. The 6 also goes into sunk_, from
  // which BuildAll lowers the button's later items by the same amount.
  if (face && item.button->isPressed() && lip > 0) {  // pushed in: the face sinks onto its lip
    for (Vector2& c : at.corners) c.y -= lip * 0.6f;
    sunk_[item.button] = lip * 0.6f;
    lip *= 0.4f;
  }
  const auto points = FilledPolygon(rect, int(image.fillMethod), image.fillOrigin, image.fillClockwise, amount);
  Polygon(points, at, rect, rect, {}, style.raised ? UiShade::RaisedPanel : UiShade::Panel, radius, style.edge * scale, lip,
          color, edgeColor);
}

// The pointer leads into the cache, so a later build may overwrite or drop what it points to. Null
// means the text has no layout there.
const TextLayoutResult* UiMesh::LayoutOf(const Text& text) const {
  auto it = layouts_.find(&text);
  return it == layouts_.end() ? nullptr : &it->second.result;
}

void UiMesh::AddText(const UiDrawItem& item, const Text& text) {
  const Font* font = Font::Default();
  if (!font || text.text.empty()) return;
  ++items_;
  const TextStyle style = TextStyle::Of(text);
  CachedLayout& cached = layouts_[&text];
  // Layout is repeated when the text, its rectangle or a style field changes. Corners and colour
  // are not compared, as they do not affect it, so a text that merely moves or fades on screen
  // reuses its result.
  if (cached.frame == 0 || cached.text != text.text || !(cached.rect == item.rect) || cached.style.fontSize != style.fontSize ||
      cached.style.alignment != style.alignment || cached.style.lineSpacing != style.lineSpacing ||
      cached.style.bestFit != style.bestFit || cached.style.minSize != style.minSize || cached.style.maxSize != style.maxSize) {
    cached.text = text.text;
    cached.style = style;
    cached.rect = item.rect;
    cached.result = TextLayout::Layout(*font, text.text, style, item.rect);
  }
  cached.frame = frame_;
  const TextLayoutResult& layout = cached.result;

  const ItemMap map(item);
  const float unitsToPixels = Len(map.ay);
  // Glyphs are rasterised at the size they will have on screen: font size 20 at 1.5 pixels per
  // unit gives 30, and k = 20 / 30 turns raster pixels back into canvas units. Where the clamp
  // changes the size, k makes up for it and the quads are stretched.
  const int pixelSize = std::clamp(int(std::lround(float(layout.fontSize) * unitsToPixels)), 4, GlyphCache::kMaxPixelSize);
  const float k = float(layout.fontSize) / float(pixelSize);  // canvas units per raster pixel
  // Snapping makes sense when one raster pixel covers one screen pixel, here to within 2 percent.
  const bool snap = map.axisAligned() && std::fabs(unitsToPixels * k - 1) < 0.02f;
  // Light letters get a thin dark rim and a drop shadow, so they read over sky and grass alike.
  const bool shadow = Luminance(item.color) > 0.45f;
  const float lift = std::clamp(float(pixelSize) / 18.0f, 1.0f, 3.0f);
  const float rim = std::clamp(float(pixelSize) / 30.0f, 1.0f, 2.0f);
  const Color shadowColor{0, 0, 0, 0.4f * item.color.a}, rimColor{0, 0, 0, 0.3f * item.color.a};
  // Pass 0 is the shadow, 1 to 4 the rim, 5 the letters; dark text starts at 5. Each pass covers
  // the whole text before the next begins, so one letter's shadow cannot fall on its neighbour's
  // face.
  const Vector2 offsets[] = {{lift * 0.6f, -lift}, {rim, rim}, {-rim, rim}, {rim, -rim}, {-rim, -rim}, {0, 0}};

  GlyphCache& cache = GlyphCache::Get();
  for (int pass = shadow ? 0 : 5; pass < 6; ++pass) {
    const Vector2 offset = offsets[pass];
    const Color color = pass == 5 ? item.color : pass == 0 ? shadowColor : rimColor;
    for (const PlacedGlyph& g : layout.glyphs) {
      const CachedGlyph& c = cache.Find(*font, g.glyph, pixelSize);
      if (c.blank) continue;
      const Vector2 topLeft{g.pen.x + c.left * k, g.pen.y - c.top * k};
      Vector2 s[4] = {map({topLeft.x, topLeft.y - c.height * k}), map(topLeft), map({topLeft.x + c.width * k, topLeft.y}),
                      map({topLeft.x + c.width * k, topLeft.y - c.height * k})};
      if (snap) {  // whole pixels keep small text crisp
        // One shift, taken from the top-left corner, moves all four, so the quad keeps its size.
        // It comes before the pass offset, which leaves shadow and rim at their exact distance
        // from the letter.
        const Vector2 d{std::round(s[1].x) - s[1].x, std::round(s[1].y) - s[1].y};
        for (Vector2& p : s) p += d;
      }
      for (Vector2& p : s) p += offset;
      const Vector2 uv[4] = {{c.uv.x, c.uv.yMax()}, {c.uv.x, c.uv.y}, {c.uv.xMax(), c.uv.y}, {c.uv.xMax(), c.uv.yMax()}};
      Quad(s, uv, UiShade::Glyph, color);
      ++glyphs_;
    }
  }
}

void UiMesh::AddParticles(const ParticleSystem& ps, float scale) {
  const Vector3 o3 = ps.transform().position();
  const Vector2 origin{o3.x, o3.y};
  const bool local = ps.main.simulationSpace == ParticleSimulationSpace::Local;
  // Distances from the system's origin are stretched by kUnitsPerMetre, and by the canvas scale as
  // well unless the simulation is local. Sizes below use the canvas scale in both cases.
  const float spread = kUnitsPerMetre * (local ? 1 : scale);
  const bool confetti = ps.sprite == ParticleSprite::Confetti;
  SpriteLook icon;
  if (!ps.material.texture.empty()) icon = SpriteAtlas::Get().Find(ps.material.texture);
  for (const Particle& p : ps.particles()) {
    const Vector3 w = ps.WorldPosition(p);
    const Vector2 c = origin + Vector2{w.x - origin.x, w.y - origin.y} * spread;
    const float size = std::max(1.0f, p.size * kSizeUnitsPerMetre * scale);
    Color color = p.color * ps.material.color;
    // Confetti takes its hue from the particle's hash, which stays the same from frame to frame,
    // so a piece does not flicker. Just the alpha of the computed colour survives.
    if (confetti) {
      const Color hue = Hue(Hash(p, 1));
      color = {hue.r, hue.g, hue.b, color.a};
    }
    // Each piece starts at its own angle and turns by 200 to 500 degrees per unit of age.
    const float angle = confetti ? (Hash(p, 2) * 360 + p.age * (200 + 300 * Hash(p, 3))) * kDeg : 0;
    const float hw = size * 0.5f, hh = confetti ? size * 0.3f : size * 0.5f;
    const Vector2 ax{std::cos(angle), std::sin(angle)}, ay{-ax.y, ax.x};
    const Vector2 s[4] = {c - ax * hw - ay * hh, c - ax * hw + ay * hh, c + ax * hw + ay * hh, c + ax * hw - ay * hh};
    if (icon.icon) {
      const Rect& r = icon.uv;
      const Vector2 uv[4] = {{r.x, r.yMax()}, {r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}};
      // The icon keeps its own colours; of the particle's colour it takes just the alpha, for
      // fading.
      Quad(s, uv, UiShade::Icon, {1, 1, 1, color.a});
      continue;
    }
    UiVertex v[4];
    // Offsets are given before rotation, so the rounded shape turns together with the quad.
    const float lx[4] = {-hw, -hw, hw, hw}, ly[4] = {-hh, hh, hh, -hh};
    for (int i = 0; i < 4; ++i) {
      v[i].x = s[i].x;
      v[i].y = s[i].y;
      v[i].lx = lx[i];
      v[i].ly = ly[i];
      v[i].hw = hw;
      v[i].hh = hh;
      // On a square quad a radius of half the side makes a full disc. Confetti is a strip 0.6
      // times as high as wide, with slightly rounded corners.
      v[i].radius = confetti ? 1.5f : hh;
      v[i].shade = float(UiShade::Panel);
      Pack(v[i].color, color);
    }
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(v[i]);
  }
}

}  // namespace wb
