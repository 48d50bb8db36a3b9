#pragma once
// LineRenderer: a polyline drawn as a flat ribbon facing the camera, from a list of points. The
// trajectory preview writes its predicted path into one every frame; the renderer only reads it.
// Points are world positions unless useWorldSpace is off, when they follow the object.

#include <span>
#include <vector>

#include "platform/Math.h"
#include "platform/effects/Material.h"
#include "platform/effects/RenderWorld.h"
#include "platform/scene/Component.h"

namespace wb {

class LineRenderer final : public Component {
  WB_COMPONENT(LineRenderer)
 public:
  // ---- look ----
  float startWidth = 0.1f;            // metres at the first point
  float endWidth = 0.1f;              // metres at the last point
  Color startColor = Color::white();  // tint at the first point, times material.color
  Color endColor = Color::white();
  Material material;
  bool useWorldSpace = true;          // false: points are in the object's local space
  bool loop = false;                  // draws a closing segment back to the first point

  // ---- points ----
  int positionCount() const { return int(positions_.size()); }
  void SetPositionCount(int count);                      // added points sit at the origin; < 0 counts as 0
  Vector3 GetPosition(int index) const;                  // zero when out of range
  void SetPosition(int index, Vector3 position);         // out of range: logged, ignored
  void SetPositions(std::span<const Vector3> positions); // replaces every point; the count follows
  const std::vector<Vector3>& positions() const { return positions_; }

  // ---- for the renderer ----
  Vector3 WorldPosition(int index) const;  // a point in world space whatever useWorldSpace says
  float WidthAt(float t) const;            // t 0 at the first point, 1 at the last
  Color ColorAt(float t) const;
  Bounds bounds() const;                   // world box around every point; zero size when empty

  void OnEnable() override { RenderWorld::Join(*this); }
  void OnDisable() override { RenderWorld::Leave(*this); }

 private:
  friend class RenderWorld;
  std::vector<Vector3> positions_;
  RenderSlot renderSlot_;
};

}  // namespace wb
