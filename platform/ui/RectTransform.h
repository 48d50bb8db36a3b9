#pragma once
// RectTransform: an interface object's rectangle inside its parent's. It sits beside the
// object's Transform and shares its position: the anchored position is the Transform's local
// x/y measured from the anchor reference point (the point between the anchors, placed by the
// pivot). So moving or tweening the Transform moves the widget, and when the parent's rectangle
// changes (another screen shape, a resized parent, new anchors) the widget keeps its anchored
// position, the Transform following at the next layout pass (UiSystem, at the start of the frame
// and before drawing). An object re-parented keeping its world pose keeps where it is on the
// screen; one re-parented keeping its local values (Instantiate, SetParent(p, false)) keeps its
// anchored position.
//
// Units are canvas units (screen pixels at scale factor 1), y up. Anchors and pivot are fractions
// of the parent's rectangle and of this one, (0, 0) the bottom-left corner.

#include "platform/Math.h"
#include "platform/scene/Component.h"

namespace wb {

class Canvas;
struct UiNode;

class RectTransform final : public Component {
  WB_COMPONENT(RectTransform)
 public:
  // ---- layout data ----
  Vector2 anchorMin{0.5f, 0.5f};  // fractions of the parent's rectangle
  Vector2 anchorMax{0.5f, 0.5f};  // equal to anchorMin: a fixed size; apart: stretches with the parent
  Vector2 pivot{0.5f, 0.5f};      // fraction of this rectangle that sits at the position, and about which it scales and turns
  Vector2 sizeDelta{100, 100};    // size minus the anchors' span of the parent, canvas units

  Vector2 anchoredPosition() const;          // canvas units from the anchor reference point to the pivot
  void SetAnchoredPosition(Vector2 position);  // moves the Transform now
  void SetSizeWithCurrentAnchors(Vector2 size);  // sizeDelta such that rect() has this size

  // ---- computed (from the current layout data, Screen and the parents; cost O(depth²)) ----
  Rect rect() const;                          // own space, origin at the pivot, canvas units
  Vector2 size() const { return rect().size(); }
  // Screen pixels (bottom-left origin): bottom-left, top-left, top-right, bottom-right corner.
  void GetScreenCorners(Vector2 out[4]) const;
  Rect screenRect() const;                    // the box around the screen corners
  bool ContainsScreenPoint(Vector2 screen) const;
  Canvas* canvas() const;                     // the root canvas above it; null when under none

 private:
  friend class UiGeometry;
  friend class UiSystem;
  friend class LayoutGroup;
  // The anchored position, given where the anchor reference point is now and who the parent is.
  Vector2 ResolveAnchored(Vector2 anchorRef, ObjectId parent) const;
  // Writes the Transform's local x/y for this anchored position and remembers the reference.
  void Sync(Vector2 anchored, Vector2 anchorRef, ObjectId parent);
  UiNode Node() const;

  bool synced_ = false;  // until the first sync the Transform's local x/y is the anchored position
  Vector2 syncedRef_, syncedLocal_;
  ObjectId syncedParent_;
};

}  // namespace wb
