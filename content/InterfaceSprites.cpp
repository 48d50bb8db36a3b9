/*
 * Paints icons by layering filled shapes in a unit square with y pointing up; later fills cover
 * earlier ones, so the order of the calls is part of the picture. Frame turns unit positions,
 * lengths and angles into icon coordinates, which lets one symbol be reused smaller or turned
 * inside another. Plain names are looked up in the table that Fixed returns, while names carrying
 * a number, kind or suffix are parsed by the family functions, which return false before painting
 * anything they do not recognise. Register hands both sorts to the icon bank and then registers
 * the panel styles.
 */
#include "content/InterfaceSprites.h"

#include <charconv>
#include <cmath>
#include <map>

#include "content/Palette.h"
#include "platform/UiDraw.h"

namespace wb {

namespace {

using P = IconPainter;
using Sdf = IconPainter::Sdf;

// A sub-square of the icon: unit coordinates turn by `angle` degrees about `pivot`, then map to
// o + (x, y) · s.
struct Frame {
  // The defaults make Frame{} the whole icon: no offset, full size, no turn. The pivot is in the
  // frame's own unit coordinates, not in icon coordinates.
  Vector2 o{0, 0};
  float s = 1;
  float angle = 0;
  Vector2 pivot{0.5f, 0.5f};
  // The turn happens in unit space, before scaling and offset. A positive angle is
  // counter-clockwise: with 90 degrees about the centre, (1, 0.5) becomes (0.5, 1).
  Vector2 operator()(float x, float y) const {
    Vector2 q{x, y};
    if (angle != 0) {
      const float c = std::cos(angle * Mathf::PI / 180), n = std::sin(angle * Mathf::PI / 180);
      const Vector2 d = q - pivot;
      q = pivot + Vector2{c * d.x - n * d.y, n * d.x + c * d.y};
    }
    return o + q * s;
  }
  // Lengths scale but have no direction, so radii and half-sizes go through L and positions
  // through operator().
  float L(float length) const { return length * s; }
  // Arcs take absolute angles, so the frame's turn has to be added for an arc to follow the points
  // around it.
  float A(float degrees) const { return degrees + angle; }
  // The new origin is a point of this frame and the size is a fraction of it. With no turn,
  // Sub(0.2, 0.2, 0.6) puts its own centre at 0.2 + 0.6 · 0.5 = 0.5, so it stays centred in its
  // parent.
  Frame Sub(float x, float y, float size) const { return {(*this)(x, y), s * size, angle, pivot}; }
  // Angles add up, but the pivot is replaced: the whole accumulated angle then turns about the new
  // point.
  Frame Turned(float degrees, Vector2 about = {0.5f, 0.5f}) const {
    Frame f = *this;
    f.angle += degrees;
    f.pivot = about;
    return f;
  }
};

using namespace palette::ui;

// The border is a share of the frame's side, so a symbol drawn in a half-size Sub gets a border
// half as thick.
float Outline(const Frame& f) { return f.L(0.035f); }

// Fills the shape enlarged by the border in ink, then the shape itself on top; the ink left
// showing is the outline. The colours run over the height of the frame, not of the shape, so parts
// of one unturned icon are shaded on a common scale.
void Outlined(P& p, const Frame& f, const Sdf& shape, Color top, Color bottom) {
  p.Fill(P::Grow(shape, Outline(f)), kInk);
  p.Fill(shape, top, bottom, f(0, 1).y, f(0, 0).y);
}

// ---- small symbols, reused inside other icons ----

void Check(P& p, const Frame& f, Color c) {
  // Both strokes end at (0.42, 0.28) with the same radius, so they join without a notch. They are
  // united before growing, which keeps the ink around the whole tick instead of across the joint.
  Sdf tick = P::Union(P::Capsule(f(0.2f, 0.52f), f(0.42f, 0.28f), f.L(0.075f)),
                      P::Capsule(f(0.42f, 0.28f), f(0.82f, 0.74f), f.L(0.075f)));
  p.Fill(P::Grow(tick, Outline(f)), kInk);
  p.Fill(tick, c);
}

void Cross(P& p, const Frame& f, Color c) {
  Sdf x = P::Union(P::Capsule(f(0.24f, 0.24f), f(0.76f, 0.76f), f.L(0.08f)),
                   P::Capsule(f(0.24f, 0.76f), f(0.76f, 0.24f), f.L(0.08f)));
  p.Fill(P::Grow(x, Outline(f)), kInk);
  p.Fill(x, c);
}

void Lock(P& p, const Frame& f) {
  // The arc is the upper half of a ring of radius 0.18 about x = 0.5, so its ends fall at x = 0.32
  // and 0.68, exactly where the legs stand.
  Sdf shackle = P::Arc(f(0.5f, 0.58f), f.L(0.18f), f.L(0.055f), f.A(0), f.A(180));
  Sdf legs = P::Union(P::Box(f(0.32f, 0.52f), {f.L(0.055f), f.L(0.08f)}), P::Box(f(0.68f, 0.52f), {f.L(0.055f), f.L(0.08f)}));
  Outlined(p, f, P::Union(shackle, legs), kSteel, kSteelDark);
  // Painted after the shackle to hide the legs' lower ends: the body reaches up to 0.33 + 0.22 =
  // 0.55, while the legs go down to 0.44. Box takes half-sizes.
  Sdf body = P::Box(f(0.5f, 0.33f), {f.L(0.28f), f.L(0.22f)}, f.L(0.06f));
  Outlined(p, f, body, kGold, kGoldDark);
  p.Fill(P::Union(P::Circle(f(0.5f, 0.37f), f.L(0.055f)), P::Box(f(0.5f, 0.27f), {f.L(0.025f), f.L(0.07f)})), kInk);
}

void StarShape(P& p, const Frame& f, Color top, Color bottom) {
  Sdf star = P::Grow(P::Star(f(0.5f, 0.47f), f.L(0.4f), f.L(0.18f), 5), f.L(0.02f));
  Outlined(p, f, star, top, bottom);
  p.Fill(P::Ellipse(f(0.42f, 0.6f), {f.L(0.06f), f.L(0.04f)}), kShine);
}

void Skull(P& p, const Frame& f) {
  Sdf head = P::Union(P::Circle(f(0.5f, 0.57f), f.L(0.3f)), P::Box(f(0.5f, 0.3f), {f.L(0.17f), f.L(0.13f)}, f.L(0.05f)));
  Outlined(p, f, head, {0.98f, 0.96f, 0.9f, 1}, {0.8f, 0.78f, 0.72f, 1});
  p.Fill(P::Circle(f(0.38f, 0.53f), f.L(0.085f)), kInk);
  p.Fill(P::Circle(f(0.62f, 0.53f), f.L(0.085f)), kInk);
  p.Fill(P::Polygon({f(0.5f, 0.44f), f(0.45f, 0.36f), f(0.55f, 0.36f)}), kInk);
  // Three dark strokes inside the jaw, which spans x 0.33 to 0.67, leave four teeth between them.
  for (float x : {0.42f, 0.5f, 0.58f}) p.Fill(P::Box(f(x, 0.24f), {f.L(0.012f), f.L(0.06f)}), kInk);
}

void Crown(P& p, const Frame& f) {
  Sdf crown = P::Polygon({f(0.14f, 0.25f), f(0.14f, 0.72f), f(0.32f, 0.5f), f(0.5f, 0.82f), f(0.68f, 0.5f),
                          f(0.86f, 0.72f), f(0.86f, 0.25f)});
  Outlined(p, f, crown, kGold, kGoldDark);
  // The band spans x 0.14 to 0.86 and starts at y 0.25, the same sides and foot as the crown's
  // outline, so it must move with the polygon.
  p.Fill(P::Box(f(0.5f, 0.3f), {f.L(0.36f), f.L(0.05f)}), kGoldDark);
  p.Fill(P::Circle(f(0.5f, 0.45f), f.L(0.06f)), kRed);
  p.Fill(P::Circle(f(0.3f, 0.42f), f.L(0.04f)), {0.3f, 0.6f, 1, 1});
  p.Fill(P::Circle(f(0.7f, 0.42f), f.L(0.04f)), {0.3f, 0.6f, 1, 1});
}

void Shield(P& p, const Frame& f, Color top, Color bottom) {
  Sdf shield = P::Grow(P::Polygon({f(0.22f, 0.78f), f(0.78f, 0.78f), f(0.76f, 0.45f), f(0.5f, 0.16f), f(0.24f, 0.45f)}), f.L(0.03f));
  Outlined(p, f, shield, top, bottom);
  // Half-transparent white lets the shield's own colours show through, so one emblem serves
  // whatever colours the caller passes.
  p.Fill(P::Box(f(0.5f, 0.5f), {f.L(0.035f), f.L(0.24f)}), {1, 1, 1, 0.5f});
  p.Fill(P::Box(f(0.5f, 0.58f), {f.L(0.2f), f.L(0.035f)}), {1, 1, 1, 0.5f});
}

void Chest(P& p, const Frame& f) {
  Sdf body = P::Box(f(0.5f, 0.34f), {f.L(0.37f), f.L(0.2f)}, f.L(0.03f));
  // The lid starts at 0.50 and the body ends at 0.54. The overlap makes their union one solid
  // shape, and the dark strip painted next at y 0.5 marks the opening.
  Sdf lid = P::Box(f(0.5f, 0.62f), {f.L(0.37f), f.L(0.12f)}, f.L(0.1f));
  Outlined(p, f, P::Union(body, lid), kWood, kWoodDark);
  p.Fill(P::Box(f(0.5f, 0.5f), {f.L(0.37f), f.L(0.025f)}), kWoodDark);
  for (float x : {0.24f, 0.76f}) p.Fill(P::Box(f(x, 0.47f), {f.L(0.045f), f.L(0.27f)}), kGold);
  Outlined(p, f, P::Box(f(0.5f, 0.46f), {f.L(0.07f), f.L(0.09f)}, f.L(0.02f)), kGold, kGoldDark);
  p.Fill(P::Circle(f(0.5f, 0.47f), f.L(0.025f)), kInk);
}

void Gate(P& p, const Frame& f) {
  Sdf wall = P::Box(f(0.5f, 0.43f), {f.L(0.4f), f.L(0.35f)}, f.L(0.02f));
  // The battlements start at 0.75, just below the wall's top at 0.78, and are merged into it
  // before outlining; outlined separately they would show ink lines where they meet the wall.
  for (float x : {0.17f, 0.39f, 0.61f, 0.83f}) wall = P::Union(wall, P::Box(f(x, 0.82f), {f.L(0.07f), f.L(0.07f)}, f.L(0.01f)));
  Outlined(p, f, wall, kStone, kStoneDark);
  for (float y : {0.3f, 0.52f}) p.Fill(P::Box(f(0.5f, y), {f.L(0.4f), f.L(0.008f)}), kStoneDark);
  // The box is as wide as the circle, so the door's sides run straight into the arch, whose top is
  // at 0.47 + 0.2 = 0.67. The intersection trims the foot from 0.07 to 0.08, level with the bottom
  // of the wall.
  Sdf door = P::Intersect(P::Union(P::Box(f(0.5f, 0.27f), {f.L(0.2f), f.L(0.2f)}), P::Circle(f(0.5f, 0.47f), f.L(0.2f))),
                          P::Box(f(0.5f, 0.45f), {f.L(0.3f), f.L(0.37f)}));
  Outlined(p, f, door, kWood, kWoodDark);
  // Clipped to the door because the strips are wider (half-width 0.3 against 0.2) and would
  // otherwise run out over the stone.
  for (float y : {0.25f, 0.45f}) p.Fill(P::Intersect(door, P::Box(f(0.5f, y), {f.L(0.3f), f.L(0.025f)})), kSteelDark);
  p.Fill(P::Box(f(0.5f, 0.36f), {f.L(0.01f), f.L(0.28f)}), kWoodDark);
}

// An arrow from the lower left to the upper right of the frame, in its kind's look.
void Arrow(P& p, const Frame& f, int kind) {
  // Coordinates along the arrow: t runs up the diagonal and off is the sideways distance, positive
  // to the upper left. at(0, 0) is (0.1, 0.1) and at(1, 0) is about (0.81, 0.81). It goes through
  // f, so the arrow follows a turned frame.
  auto at = [&](float t, float off) { return f(0.1f + 0.7071f * (t - off), 0.1f + 0.7071f * (t + off)); };
  const Color feather[] = {kRed, {1, 0.55f, 0.1f, 1}, {0.4f, 0.75f, 0.2f, 1}, {1, 0.85f, 0.2f, 1},
                           {0.4f, 0.8f, 1, 1}, {0.6f, 0.6f, 0.65f, 1}, {0.6f, 0.3f, 0.8f, 1}};
  // The kind indexes two tables of seven entries, so an out-of-range value falls back to the
  // nearest end instead of reading past them.
  kind = std::clamp(kind, 0, 6);
  // The two feathers mirror each other across the shaft. They come first so that the shaft covers
  // their inner edges.
  for (float side : {1.0f, -1.0f}) {
    Sdf fl = P::Polygon({at(0.04f, 0.1f * side), at(0.26f, 0.1f * side), at(0.36f, 0), at(0.12f, 0)});
    Outlined(p, f, fl, feather[kind], feather[kind] * 0.75f);
  }
  Outlined(p, f, P::Capsule(at(0.08f, 0), at(0.8f, 0), f.L(0.03f)), kWood, kWoodDark);
  switch (kind) {
    case 5: {  // axe: a curved blade across the tip
      // What remains is a crescent: along the axis the first circle allows up to 1.03 and the
      // subtracted one removes everything below 0.62 + 0.22 = 0.84.
      Sdf blade = P::Intersect(P::Circle(at(0.78f, 0), f.L(0.25f)), P::Subtract(P::Circle(at(1.0f, 0), f.L(0.3f)), P::Circle(at(0.62f, 0), f.L(0.22f))));
      // Bridges the gap between the shaft, which ends near 0.83, and the crescent that begins at
      // 0.84 on the axis.
      blade = P::Union(blade, P::Polygon({at(0.74f, 0.07f), at(0.9f, 0.07f), at(0.9f, -0.07f), at(0.74f, -0.07f)}));
      Outlined(p, f, blade, kSteel, kSteelDark);
      return;
    }
    // Like the axe, this returns early because the bulb takes the place of the pointed head.
    case 2: {  // nuke: a glowing bulb
      Outlined(p, f, P::Circle(at(0.84f, 0), f.L(0.14f)), {0.75f, 1, 0.3f, 1}, {0.3f, 0.6f, 0.1f, 1});
      p.Fill(P::Ring(at(0.84f, 0), f.L(0.07f), f.L(0.02f)), kInk);
      return;
    }
    default: break;
  }
  // The flames are painted before the head so that the point stays visible on top of them.
  if (kind == 1) {  // fire: flames licking back from the head
    Sdf flame = P::Union(P::Circle(at(0.86f, 0), f.L(0.15f)),
                         P::Union(P::Polygon({at(0.86f, 0.15f), at(0.42f, 0.16f), at(0.62f, 0.04f), at(0.8f, 0.0f)}),
                                  P::Polygon({at(0.86f, -0.15f), at(0.5f, -0.14f), at(0.66f, -0.03f), at(0.8f, 0.0f)})));
    Outlined(p, f, flame, {1, 0.55f, 0.1f, 1}, {0.9f, 0.2f, 0.05f, 1});
    p.Fill(P::Union(P::Circle(at(0.84f, 0), f.L(0.09f)), P::Polygon({at(0.84f, 0.09f), at(0.6f, 0.05f), at(0.84f, -0.09f)})),
           {1, 0.9f, 0.3f, 1});
  }
  // Entries 2 and 5 are empty because those kinds have already returned above; they only keep the
  // index equal to the kind.
  const Color headTop[] = {kSteel, {1, 0.4f, 0.1f, 1}, {}, {1, 0.92f, 0.3f, 1}, {0.7f, 0.9f, 1, 1}, {}, {0.55f, 0.85f, 0.3f, 1}};
  Sdf head = P::Polygon({at(1.0f, 0), at(0.76f, 0.11f), at(0.8f, 0), at(0.76f, -0.11f)});
  Outlined(p, f, head, headTop[kind], headTop[kind] * 0.7f);
  // The bolt and the drop are placed with f rather than at, in the upper left corner, clear of the
  // diagonal shaft.
  if (kind == 3) {  // thunder: a bolt beside it
    Sdf bolt = P::Polygon({f(0.2f, 0.95f), f(0.06f, 0.66f), f(0.17f, 0.66f), f(0.1f, 0.45f), f(0.34f, 0.76f), f(0.22f, 0.76f), f(0.32f, 0.95f)});
    Outlined(p, f, bolt, {1, 0.95f, 0.4f, 1}, {1, 0.75f, 0.1f, 1});
  } else if (kind == 6) {  // poison: a drop
    Sdf drop = P::Union(P::Circle(f(0.22f, 0.66f), f.L(0.1f)), P::Polygon({f(0.13f, 0.7f), f(0.31f, 0.7f), f(0.22f, 0.92f)}));
    Outlined(p, f, drop, {0.6f, 1, 0.4f, 1}, {0.2f, 0.6f, 0.15f, 1});
  }
}

// A drawn bow aiming up and to the right: the limb bends towards the target, the string is
// pulled back to the nock.
void Bow(P& p, const Frame& frame, Color wood, Color accent, bool locked) {
  // The bow is described shooting to the right and turned as a whole by 45 degrees. The unturned
  // frame is kept for the padlock, which has to stay upright.
  const Frame f = frame.Turned(45);
  // Locked: a grey silhouette that still reads on the dark panels it sits on.
  const Color ink = locked ? Color{0.5f, 0.52f, 0.58f, 1} : wood;
  const Color inkDark = locked ? Color{0.36f, 0.38f, 0.44f, 1} : wood * 0.72f;
  // A locked bow uses one dark grey for trim and string, so the numbered bows' own colours show
  // only once unlocked.
  const Color trim = locked ? inkDark : accent, trimDark = locked ? inkDark : accent * 0.75f;
  const Vector2 top = f(0.4f, 0.9f), bottom = f(0.4f, 0.1f), nock = f(0.2f, 0.5f);
  const Color string = locked ? inkDark : Color{0.97f, 0.95f, 0.88f, 1};
  // String first, then arrow, then limb and grip: the arrow lies over the string and passes behind
  // the grip.
  p.Fill(P::Union(P::Capsule(top, nock, f.L(0.014f)), P::Capsule(bottom, nock, f.L(0.014f))), string);
  if (!locked) {  // the arrow on the string
    Outlined(p, f, P::Capsule(f(0.16f, 0.5f), f(0.8f, 0.5f), f.L(0.022f)), kWood, kWoodDark);
    Outlined(p, f, P::Polygon({f(0.95f, 0.5f), f(0.78f, 0.58f), f(0.81f, 0.5f), f(0.78f, 0.42f)}), kSteel, kSteelDark);
  }
  // The arc's ends must meet the string's ends: 0.02 + 0.57 · cos 44.5° is about 0.43 and 0.5 ±
  // 0.57 · sin 44.5° is about 0.9 and 0.1, next to top and bottom. Its middle is at x = 0.59,
  // where the grip sits. Change the radius or angles together with those points.
  Sdf limb = P::Arc(f(0.02f, 0.5f), f.L(0.57f), f.L(0.055f), f.A(-44.5f), f.A(44.5f));
  Outlined(p, f, limb, ink, inkDark);
  for (Vector2 tip : {top, bottom}) Outlined(p, f, P::Circle(tip, f.L(0.04f)), trim, trimDark);
  // A box does not turn by itself when its centre goes through f, so the frame's angle is passed
  // on explicitly; without it the grip would stand upright across the slanted limb.
  Outlined(p, f, P::Box(f(0.59f, 0.5f), {f.L(0.06f), f.L(0.1f)}, f.L(0.025f), f.angle), trim, trimDark);
  if (locked) Lock(p, frame.Sub(0.44f, 0.02f, 0.55f));
}

void Disc(P& p, const Frame& f, Color c) {
  // Radius 0.42 plus the 0.035 border reaches 0.455 from the centre, inside the frame's half-width
  // of 0.5.
  Outlined(p, f, P::Circle(f(0.5f, 0.5f), f.L(0.42f)), c, c * 0.75f);
  p.Fill(P::Ellipse(f(0.38f, 0.7f), {f.L(0.13f), f.L(0.07f)}), {1, 1, 1, 0.3f});
}

void Speaker(P& p, const Frame& f) {
  Sdf s = P::Union(P::Box(f(0.24f, 0.5f), {f.L(0.09f), f.L(0.12f)}, f.L(0.02f)),
                   P::Polygon({f(0.27f, 0.62f), f(0.5f, 0.82f), f(0.5f, 0.18f), f(0.27f, 0.38f)}));
  Outlined(p, f, s, kWhite, {0.85f, 0.87f, 0.92f, 1});
}

void Phone(P& p, const Frame& f) {
  Outlined(p, f, P::Box(f(0.5f, 0.5f), {f.L(0.17f), f.L(0.32f)}, f.L(0.05f)), kWhite, {0.85f, 0.87f, 0.92f, 1});
  p.Fill(P::Box(f(0.5f, 0.53f), {f.L(0.12f), f.L(0.22f)}, f.L(0.02f)), {0.3f, 0.45f, 0.7f, 1});
}

void Zigzag(P& p, const Frame& f, float x) {
  const float ys[] = {0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
  for (int i = 0; i + 1 < 5; ++i) {
    // Even steps go from left to right and odd ones back, so each stroke starts where the last one
    // ended.
    Sdf seg = P::Capsule(f(x + (i % 2 ? 0.04f : -0.04f), ys[i]), f(x + (i % 2 ? -0.04f : 0.04f), ys[i + 1]), f.L(0.025f));
    p.Fill(P::Grow(seg, f.L(0.02f)), kInk);
    p.Fill(seg, kWhite);
  }
}

void Clock(P& p, const Frame& f) {
  // The button goes in first so that the face and its border cover its lower end.
  Outlined(p, f, P::Box(f(0.5f, 0.88f), {f.L(0.07f), f.L(0.05f)}, f.L(0.02f)), kSteel, kSteelDark);
  Outlined(p, f, P::Circle(f(0.5f, 0.46f), f.L(0.36f)), kWhite, {0.85f, 0.87f, 0.92f, 1});
  p.Fill(P::Ring(f(0.5f, 0.46f), f.L(0.3f), f.L(0.012f)), kSteelDark);
  p.Fill(P::Capsule(f(0.5f, 0.46f), f(0.5f, 0.7f), f.L(0.03f)), kInk);
  p.Fill(P::Capsule(f(0.5f, 0.46f), f(0.66f, 0.38f), f.L(0.03f)), kRed);
  p.Fill(P::Circle(f(0.5f, 0.46f), f.L(0.04f)), kInk);
}

void Sword(P& p, const Frame& f) {
  // d and n are unit directions scaled by the frame's size but not turned by its angle, so the
  // sword expects an unturned frame.
  const Vector2 o = f(0.14f, 0.14f), d = Vector2{0.7071f, 0.7071f} * f.s, n{-0.7071f * f.s, 0.7071f * f.s};
  auto at = [&](float t, float off) { return o + d * t + n * off; };
  Outlined(p, f, P::Polygon({at(0.28f, 0.07f), at(0.86f, 0.07f), at(1.0f, 0), at(0.86f, -0.07f), at(0.28f, -0.07f)}), kSteel, kSteelDark);
  p.Fill(P::Capsule(at(0.32f, 0), at(0.86f, 0), f.L(0.012f)), kWhite);
  Outlined(p, f, P::Capsule(at(0.26f, 0.2f), at(0.26f, -0.2f), f.L(0.04f)), kGold, kGoldDark);
  Outlined(p, f, P::Capsule(at(0.02f, 0), at(0.22f, 0), f.L(0.04f)), kWood, kWoodDark);
}

void Pointer(P& p, const Frame& f, Color c) {
  // In an unturned frame the marker points to the right, with its tip at (0.96, 0.5).
  Sdf marker = P::Union(P::Circle(f(0.42f, 0.5f), f.L(0.3f)), P::Polygon({f(0.4f, 0.8f), f(0.96f, 0.5f), f(0.4f, 0.2f)}));
  Outlined(p, f, marker, c, c * 0.7f);
  // This white field, centred on (0.42, 0.5), is where callers put a symbol: Sub(0.24, 0.32, 0.36)
  // has its centre at 0.24 + 0.18 = 0.42 and 0.32 + 0.18 = 0.5.
  p.Fill(P::Circle(f(0.42f, 0.5f), f.L(0.21f)), kWhite);
}

// ---- the catalogue ----

using Painter = void (*)(P&, const Frame&);

// The table is built on the first call and kept for the whole run. The lambdas capture nothing,
// which is what lets them convert to plain Painter pointers. Aliases such as "video" call Fixed
// again, which is fine when painting but must not happen while the table is still being built.
const std::map<std::string, Painter, std::less<>>& Fixed() {
  static const std::map<std::string, Painter, std::less<>> icons = {
      {"coin",
       [](P& p, const Frame& f) {
         Outlined(p, f, P::Circle(f(0.5f, 0.5f), f.L(0.42f)), kGold, kGoldDark);
         p.Fill(P::Ring(f(0.5f, 0.5f), f.L(0.31f), f.L(0.025f)), {0.8f, 0.5f, 0.06f, 1});
         p.Fill(P::Star(f(0.5f, 0.49f), f.L(0.17f), f.L(0.08f), 5), {0.86f, 0.55f, 0.08f, 1});
         p.Fill(P::Ellipse(f(0.36f, 0.68f), {f.L(0.09f), f.L(0.05f)}), kShine);
       }},
      {"heart",
       [](P& p, const Frame& f) {
         // Two circles form the lobes and a triangle the point; the triangle's top edge runs
         // through both circles and so closes the space between them.
         Sdf h = P::Union(P::Union(P::Circle(f(0.33f, 0.6f), f.L(0.2f)), P::Circle(f(0.67f, 0.6f), f.L(0.2f))),
                          P::Polygon({f(0.14f, 0.55f), f(0.86f, 0.55f), f(0.5f, 0.13f)}));
         Outlined(p, f, h, {1, 0.35f, 0.35f, 1}, kRedDark);
         p.Fill(P::Ellipse(f(0.32f, 0.66f), {f.L(0.08f), f.L(0.05f)}), kShine);
       }},
      {"gate", Gate},
      {"gate_icon", Gate},
      {"upgrade_gate",
       [](P& p, const Frame& f) {
         Gate(p, f);
         // The badge's centre is 0.55 + 0.45 / 2 = 0.775 across and 0.225 up; the plus below
         // repeats that point in the outer frame and must move with it.
         Disc(p, f.Sub(0.55f, 0.0f, 0.45f), kGreen);
         Sdf plus = P::Union(P::Box(f(0.775f, 0.225f), {f.L(0.11f), f.L(0.035f)}), P::Box(f(0.775f, 0.225f), {f.L(0.035f), f.L(0.11f)}));
         p.Fill(plus, kWhite);
       }},
      {"lock", Lock},
      {"play",
       [](P& p, const Frame& f) {
         Outlined(p, f, P::Grow(P::Polygon({f(0.32f, 0.2f), f(0.32f, 0.8f), f(0.82f, 0.5f)}), f.L(0.04f)), kWhite, {0.85f, 0.87f, 0.92f, 1});
       }},
      {"retry",
       [](P& p, const Frame& f) {
         Sdf arc = P::Arc(f(0.5f, 0.47f), f.L(0.28f), f.L(0.07f), f.A(120), f.A(60));
         // Sits on the arc's 60 degree end, at about (0.64, 0.71), so that the end of the stroke
         // disappears into the arrowhead.
         Sdf head = P::Polygon({f(0.52f, 0.92f), f(0.76f, 0.72f), f(0.5f, 0.58f)});
         Outlined(p, f, P::Union(arc, head), kWhite, {0.85f, 0.87f, 0.92f, 1});
       }},
      {"ad_icon",
       [](P& p, const Frame& f) {
         Outlined(p, f, P::Box(f(0.42f, 0.5f), {f.L(0.3f), f.L(0.23f)}, f.L(0.07f)), kWhite, {0.85f, 0.87f, 0.92f, 1});
         Outlined(p, f, P::Polygon({f(0.74f, 0.5f), f(0.93f, 0.7f), f(0.93f, 0.3f)}), kWhite, {0.85f, 0.87f, 0.92f, 1});
         p.Fill(P::Grow(P::Polygon({f(0.34f, 0.37f), f(0.34f, 0.63f), f(0.55f, 0.5f)}), f.L(0.02f)), kRed);
       }},
      {"video", [](P& p, const Frame& f) { Fixed().at("ad_icon")(p, f); }},
      {"star", [](P& p, const Frame& f) { StarShape(p, f, {1, 0.9f, 0.35f, 1}, kGoldDark); }},
      {"gear",
       [](P& p, const Frame& f) {
         Sdf g = P::Circle(f(0.5f, 0.5f), f.L(0.3f));
         // Each bar passes through the centre and sticks out on both sides, so eight bars at steps
         // of 22.5 degrees give sixteen teeth.
         for (int i = 0; i < 8; ++i) g = P::Union(g, P::Box(f(0.5f, 0.5f), {f.L(0.41f), f.L(0.07f)}, f.L(0.02f), 22.5f * float(i)));
         // The hole is cut out before outlining, so its rim gets an ink edge as well and the
         // background shows through.
         Outlined(p, f, P::Subtract(g, P::Circle(f(0.5f, 0.5f), f.L(0.13f))), kSteel, kSteelDark);
       }},
      {"settings", [](P& p, const Frame& f) { Fixed().at("gear")(p, f); }},
      {"sound_on",
       [](P& p, const Frame& f) {
         Speaker(p, f);
         for (float r : {0.16f, 0.3f}) {
           Sdf wave = P::Arc(f(0.5f, 0.5f), f.L(r), f.L(0.035f), f.A(-50), f.A(50));
           p.Fill(P::Grow(wave, Outline(f)), kInk);
           p.Fill(wave, kWhite);
         }
       }},
      {"sound_off",
       [](P& p, const Frame& f) {
         Speaker(p, f);
         // The cross stands where "sound_on" has its waves, leaving the speaker in the same place
         // in both icons.
         Cross(p, f.Sub(0.52f, 0.28f, 0.44f), kRed);
       }},
      {"vibration_on",
       [](P& p, const Frame& f) {
         Phone(p, f);
         Zigzag(p, f, 0.18f);
         Zigzag(p, f, 0.82f);
       }},
      {"vibration_off",
       [](P& p, const Frame& f) {
         Phone(p, f);
         Sdf slash = P::Capsule(f(0.2f, 0.2f), f(0.8f, 0.8f), f.L(0.05f));
         p.Fill(P::Grow(slash, Outline(f)), kInk);
         p.Fill(slash, kRed);
       }},
      {"upgrade_force",
       [](P& p, const Frame& f) {
         const Vector2 c = f(0.6f, 0.58f);
         Outlined(p, f, P::Circle(c, f.L(0.34f)), kRed, kRedDark);
         p.Fill(P::Circle(c, f.L(0.24f)), kWhite);
         p.Fill(P::Circle(c, f.L(0.14f)), kRed);
         // The arrow's tip lands at -0.08 + 0.74 · 0.807, about 0.52 both ways, which is inside
         // the red centre of radius 0.14 about (0.6, 0.58).
         Arrow(p, f.Sub(-0.08f, -0.08f, 0.74f), 0);
       }},
      {"upgrade_damage", Sword},
      {"sword", Sword},
      {"upgrade_reload", Clock},
      {"clock", Clock},
      {"upgrade_chest", Chest},
      {"chest", Chest},
      {"skull", Skull},
      {"crown", Crown},
      {"shield", [](P& p, const Frame& f) { Shield(p, f, {0.4f, 0.6f, 0.95f, 1}, {0.2f, 0.35f, 0.7f, 1}); }},
      {"close", [](P& p, const Frame& f) { Cross(p, f, kWhite); }},
      {"check", [](P& p, const Frame& f) { Check(p, f, kWhite); }},
      {"hand",
       [](P& p, const Frame& f) {
         const Color skin{1, 0.86f, 0.72f, 1}, skinDark{0.9f, 0.68f, 0.55f, 1};
         Sdf hand = P::Union(P::Union(P::Capsule(f(0.47f, 0.42f), f(0.47f, 0.86f), f.L(0.075f)),
                                      P::Box(f(0.54f, 0.3f), {f.L(0.19f), f.L(0.17f)}, f.L(0.09f))),
                             P::Capsule(f(0.36f, 0.32f), f(0.24f, 0.48f), f.L(0.065f)));
         Outlined(p, f, hand, skin, skinDark);
         for (float x : {0.6f, 0.71f}) p.Fill(P::Capsule(f(x, 0.36f), f(x, 0.44f), f.L(0.012f)), skinDark);
         Outlined(p, f, P::Box(f(0.56f, 0.09f), {f.L(0.2f), f.L(0.06f)}, f.L(0.02f)), {0.3f, 0.5f, 0.9f, 1}, {0.2f, 0.33f, 0.7f, 1});
       }},
      {"home",
       [](P& p, const Frame& f) {
         Sdf house = P::Union(P::Polygon({f(0.5f, 0.86f), f(0.9f, 0.5f), f(0.1f, 0.5f)}), P::Box(f(0.5f, 0.33f), {f.L(0.28f), f.L(0.2f)}));
         Outlined(p, f, house, kWhite, {0.85f, 0.87f, 0.92f, 1});
         p.Fill(P::Box(f(0.5f, 0.26f), {f.L(0.08f), f.L(0.13f)}, f.L(0.02f)), {0.3f, 0.45f, 0.7f, 1});
       }},
      {"pause",
       [](P& p, const Frame& f) {
         Sdf bars = P::Union(P::Box(f(0.36f, 0.5f), {f.L(0.09f), f.L(0.3f)}, f.L(0.03f)), P::Box(f(0.64f, 0.5f), {f.L(0.09f), f.L(0.3f)}, f.L(0.03f)));
         Outlined(p, f, bars, kWhite, {0.85f, 0.87f, 0.92f, 1});
       }},
      {"trophy",
       [](P& p, const Frame& f) {
         // The box ends at y 0.85 and cuts off the circle's top, which would reach 0.92, giving
         // the cup a flat rim.
         Sdf cup = P::Union(P::Intersect(P::Circle(f(0.5f, 0.62f), f.L(0.3f)), P::Box(f(0.5f, 0.55f), {f.L(0.4f), f.L(0.3f)})),
                            P::Union(P::Ring(f(0.22f, 0.68f), f.L(0.1f), f.L(0.03f)), P::Ring(f(0.78f, 0.68f), f.L(0.1f), f.L(0.03f))));
         cup = P::Union(cup, P::Union(P::Box(f(0.5f, 0.25f), {f.L(0.05f), f.L(0.1f)}), P::Box(f(0.5f, 0.13f), {f.L(0.2f), f.L(0.05f)}, f.L(0.02f))));
         Outlined(p, f, cup, kGold, kGoldDark);
       }},
      {"indicator", [](P& p, const Frame& f) { Pointer(p, f, kRed); }},
      {"indicator_enemy",
       [](P& p, const Frame& f) {
         Pointer(p, f, kRed);
         Skull(p, f.Sub(0.24f, 0.32f, 0.36f));
       }},
      {"indicator_gold", [](P& p, const Frame& f) { Pointer(p, f, kGold); }},
      {"indicator_treasure",
       [](P& p, const Frame& f) {
         Pointer(p, f, kGold);
         Chest(p, f.Sub(0.24f, 0.32f, 0.36f));
       }},
      {"stop_bonus",
       [](P& p, const Frame& f) {
         Disc(p, f, {0.95f, 0.7f, 0.2f, 1});
         StarShape(p, f.Sub(0.2f, 0.2f, 0.6f), kWhite, {0.95f, 0.9f, 0.7f, 1});
       }},
  };
  return icons;
}

// Level-progress stops: a disc with the level's symbol; done ones turn green with a tick.
bool Stop(std::string_view name, P& p) {
  constexpr std::string_view prefix = "stop_";
  // A name shorter than the prefix is harmless: substr simply returns what there is, and the
  // comparison fails.
  if (name.substr(0, prefix.size()) != prefix) return false;
  std::string_view kind = name.substr(prefix.size());
  bool done = false;
  // "stop_boss_done" has become "boss_done" here and is cut to "boss" with done set. Requiring
  // more than five characters keeps at least one for the kind.
  if (kind.size() > 5 && kind.substr(kind.size() - 5) == "_done") {
    done = true;
    kind = kind.substr(0, kind.size() - 5);
  }
  const Frame f;
  const Frame inner = f.Sub(0.2f, 0.2f, 0.6f);
  if (kind == "normal") {
    Disc(p, f, done ? kGreen : Color{0.45f, 0.55f, 0.72f, 1});
    Shield(p, inner, kWhite, {0.82f, 0.85f, 0.92f, 1});
  } else if (kind == "boss") {
    Disc(p, f, done ? kGreen : Color{0.78f, 0.2f, 0.2f, 1});
    Skull(p, inner);
  } else if (kind == "princess") {
    Disc(p, f, done ? kGreen : Color{0.92f, 0.48f, 0.72f, 1});
    Crown(p, inner);
  } else {
    // "stop_bonus" also ends up here; its picture is in the Fixed table and it has no done
    // variant.
    return false;
  }
  // Painted last, over the lower right corner of the disc and its symbol.
  if (done) Check(p, f.Sub(0.52f, 0.0f, 0.48f), kWhite);
  return true;
}

// Splits a name into prefix, number and remainder: "bow_3_locked" with "bow_" gives 3 and
// "_locked". It fails when no number follows or the number does not fit an int. The remainder is a
// view into name, so it is valid only as long as the caller's text is.
bool Numbered(std::string_view name, std::string_view prefix, int& number, std::string_view& rest) {
  if (name.substr(0, prefix.size()) != prefix) return false;
  std::string_view digits = name.substr(prefix.size());
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (ec != std::errc() || end == digits.data()) return false;
  rest = digits.substr(size_t(end - digits.data()));
  return true;
}

// The position in this list is the kind number that Arrow takes, so the order has to match its
// colour tables and its cases.
constexpr std::string_view kArrowKinds[] = {"normal", "fire", "nuke", "thunder", "flurry", "axe", "poison"};

// Bows by number, "_locked" for one not yet owned: each its own wood and accent.
bool BowFamily(std::string_view name, P& p) {
  int n = 0;
  std::string_view rest;
  // Only an empty remainder or exactly "_locked" is accepted, so a non-empty remainder can stand
  // for locked further down.
  if (!Numbered(name, "bow_", n, rest) || !(rest.empty() || rest == "_locked")) return false;
  struct Look { Color wood, accent; };
  const Look looks[] = {{kWood, kWoodDark},
                        {{0.38f, 0.6f, 0.28f, 1}, {0.6f, 0.4f, 0.2f, 1}},
                        {{0.72f, 0.76f, 0.84f, 1}, {0.3f, 0.36f, 0.55f, 1}},
                        {{0.58f, 0.32f, 0.75f, 1}, kGold},
                        {{0.82f, 0.22f, 0.16f, 1}, {0.3f, 0.22f, 0.22f, 1}},
                        {{0.32f, 0.62f, 0.96f, 1}, {1, 0.95f, 0.45f, 1}}};
  // Numbers count from 1 and wrap round: bow_6 uses the last look and bow_7 the first again. Zero
  // and negative numbers, which the parser lets through, use the first.
  const Look& look = looks[size_t(std::max(n - 1, 0)) % std::size(looks)];
  Bow(p, Frame{}, look.wood, look.accent, !rest.empty());
  return true;
}

// The volley: "arrows_N" fans out up to five arrows.
bool VolleyFamily(std::string_view name, P& p) {
  int n = 0;
  std::string_view rest;
  if (!Numbered(name, "arrows_", n, rest) || !rest.empty()) return false;
  // The number in the name may be larger than what is drawn: "arrows_12" shows five arrows.
  const int count = std::clamp(n, 1, 5);
  for (int i = 0; i < count; ++i) {
    // Spreads the arrows evenly over 36 degrees around the diagonal; three of them get -18, 0 and
    // 18. A single arrow is handled apart because count - 1 would be a division by zero.
    const float spread = count == 1 ? 0 : 36.0f * (float(i) / float(count - 1) - 0.5f);
    // The pivot (0.1, 0.1) is the start of Arrow's axis, so the arrows fan out from a common point
    // at the tail.
    Arrow(p, Frame{}.Turned(spread, {0.1f, 0.1f}), 0);
  }
  return true;
}

// The arrow kinds, "arrow_fire" and the rest.
bool ArrowFamily(std::string_view name, P& p) {
  constexpr std::string_view arrow = "arrow_";
  // Volley names do not match here, since "arrows_" has an s where this prefix has its underscore.
  if (name.substr(0, arrow.size()) != arrow) return false;
  const std::string_view kind = name.substr(arrow.size());
  for (int k = 0; k < 7; ++k)
    if (kind == kArrowKinds[k]) {
      if (k == 4) {  // flurry: several small arrows at once
        // Three parallel arrows at 0.68 size, each placed 0.16 further right and 0.15 lower than
        // the one before: (0.02, 0.30), (0.18, 0.15), (0.34, 0).
        for (int i = 0; i < 3; ++i) Arrow(p, Frame{{0.02f + 0.16f * float(i), 0.3f - 0.15f * float(i)}, 0.68f}, 4);
      } else {
        Arrow(p, Frame{}, k);
      }
      return true;
    }
  return false;
}

}  // namespace

void InterfaceSprites::Register() {
  for (const auto& entry : Fixed()) {
    // The function pointer is copied into the lambda, so the stored painter does not depend on the
    // loop variable.
    const Painter paint = entry.second;
    Icons::Register(entry.first, [paint](IconPainter& p) { paint(p, Frame{}); });
  }
  // The functions accept more than the names listed with them: BowFamily also paints "bow_7", and
  // VolleyFamily takes any number that fits an int.
  Icons::RegisterFamily("bows", BowFamily, {"bow_1", "bow_2", "bow_3", "bow_4", "bow_5", "bow_6", "bow_1_locked"});
  Icons::RegisterFamily("volleys", VolleyFamily, {"arrows_1", "arrows_3", "arrows_12"});
  std::vector<std::string> kinds;
  // Built from the same list that ArrowFamily searches, so the names given here are ones it
  // recognises.
  for (std::string_view kind : kArrowKinds) kinds.push_back("arrow_" + std::string(kind));
  Icons::RegisterFamily("arrow kinds", ArrowFamily, kinds);
  Icons::RegisterFamily("stops", Stop, {"stop_normal", "stop_normal_done", "stop_boss", "stop_boss_done", "stop_princess", "stop_princess_done"});

  // Button backgrounds: raised when they can be pressed, dimmed when not, framed for skins.
  PanelStyle raised;
  raised.raised = true;
  raised.radius = 18;
  SpriteAtlas::RegisterPanel("upgrade_available", raised);
  SpriteAtlas::RegisterPanel("button", raised);
  PanelStyle disabled;
  disabled.radius = 18;
  // This style leaves raised at its default and darkens the panel, with the same corner radius as
  // the raised one so that a button keeps its shape when its state changes.
  disabled.shade = 0.55f;
  SpriteAtlas::RegisterPanel("upgrade_disabled", disabled);
  PanelStyle skin;
  skin.radius = 18;
  skin.edge = 4;
  SpriteAtlas::RegisterPanel("skin_button", skin);
  // Starts as a copy of the plain skin frame, so the radius stays shared and only the edge's width
  // and colour mark the selection. Changes meant for both have to be made before this copy.
  PanelStyle selected = skin;
  selected.edge = 7;
  selected.edgeColor = {1, 0.82f, 0.25f, 1};
  SpriteAtlas::RegisterPanel("skin_button_selected", selected);
  // Scenery drawn in the interface (the loading screens' picture): square corners, no frame.
  PanelStyle flat;
  flat.radius = 0;
  SpriteAtlas::RegisterPanel("flat", flat);
}

}  // namespace wb
