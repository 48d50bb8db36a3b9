/*
 * Keeps the Transform's local x/y and the anchored position in step. Sync writes the Transform and
 * remembers the reference point, local value and parent it used; ResolveAnchored compares against
 * them to work out the anchored position later. Size, corner and hit queries build a new node
 * through UiGeometry on each call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiGeometry.h"

namespace wb {
namespace {
Vector2 Xy(Vector3 v) { return {v.x, v.y}; }
ObjectId ParentId(const Transform& t) { return t.parent() ? t.parent()->id() : ObjectId{}; }
}  // namespace

Vector2 RectTransform::ResolveAnchored(Vector2 anchorRef, ObjectId parent) const {
  const Vector2 local = Xy(transform().localPosition());
  if (!synced_) return local;
  if (parent != syncedParent_) {
    if (local == syncedLocal_) return syncedLocal_ - syncedRef_;  // moved keeping its local values
    return local - anchorRef;                                     // moved keeping its world pose
  }
  // The old reference is used on purpose: synced at 50 with anchored 10, local is 60; if the
  // reference moves to 80, this still gives 10 and the next Sync moves local to 90.
  return local - syncedRef_;
}

void RectTransform::Sync(Vector2 anchored, Vector2 anchorRef, ObjectId parent) {
  Transform& t = transform();
  const Vector3 lp = t.localPosition();
  const Vector2 local = anchorRef + anchored;
  if (lp.x != local.x || lp.y != local.y) t.SetLocalPosition({local.x, local.y, lp.z});
  synced_ = true;
  syncedRef_ = anchorRef;
  syncedLocal_ = local;
  syncedParent_ = parent;
}

UiNode RectTransform::Node() const { return UiGeometry::Of(transform()); }

Vector2 RectTransform::anchoredPosition() const {
  const UiNode n = Node();
  return ResolveAnchored(n.anchorRef, ParentId(transform()));
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  // A NaN or infinity written to the Transform would come back in each later anchored position
  // computed from it.
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
  Sync(position, Node().anchorRef, ParentId(transform()));
}

void RectTransform::SetSizeWithCurrentAnchors(Vector2 size) {
  const Vector2 current = rect().size();
  // Adding the difference works for any anchors: going from 300 to 200 wide lowers sizeDelta by
  // 100 and leaves the parent's share alone.
  sizeDelta = sizeDelta + (size - current);
}

Rect RectTransform::rect() const { return Node().rect; }

void RectTransform::GetScreenCorners(Vector2 out[4]) const { UiGeometry::Corners(Node(), out); }

Rect RectTransform::screenRect() const {
  Vector2 c[4];
  GetScreenCorners(c);
  return UiGeometry::Bounds(c);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Vector2 c[4];
  GetScreenCorners(c);
  return UiGeometry::Contains(c, screen);
}

Canvas* RectTransform::canvas() const { return Node().canvas; }

}  // namespace wb
