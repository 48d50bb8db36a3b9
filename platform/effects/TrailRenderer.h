#pragma once
// TrailRenderer: a fading ribbon behind a moving object (arrows, spears, thrown stones). While it
// is enabled and emitting it records a point each Render step once the object has moved
// minVertexDistance from the last one; points die `time` seconds after they were made, so a
// trail at rest fades away. Disabled, it records nothing, and enabling it starts a fresh trail,
// so turning it on again after a teleport draws no streak from the old place.

#include <vector>

#include "platform/Math.h"
#include "platform/effects/Material.h"
#include "platform/effects/RenderWorld.h"
#include "platform/scene/Component.h"

namespace wb {

class TrailRenderer final : public Component {
  WB_COMPONENT(TrailRenderer)
 public:
  static constexpr int kMaxPoints = 256;  // the oldest go first past this

  // ---- look ----
  float time = 0.5f;                     // seconds a point lives
  float startWidth = 0.1f;               // metres at the head (newest point)
  float endWidth = 0.0f;                 // metres at the tail
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;        // metres between recorded points
  bool emitting = true;                  // false: no new points, the old ones still fade
  Material material;

  struct Point {
    Vector3 position;  // world
    float birth;       // Time::time() when recorded
  };

  // ---- points, oldest first ----
  int positionCount() const { return int(points_.size()); }
  Vector3 GetPosition(int index) const;  // zero when out of range
  const std::vector<Point>& points() const { return points_; }
  void Clear();
  void AddPosition(Vector3 world);       // records a point now, whatever the distance

  // One step at scaled time `now`: drops expired points, records the object's position.
  // RenderWorld calls it in the Render phase.
  void Step(float now);

  void OnEnable() override;
  void OnDisable() override { RenderWorld::Leave(*this); }

 private:
  friend class RenderWorld;
  void Push(Vector3 world, float now);
  std::vector<Point> points_;
  Vector3 lastRecorded_;
  bool hasLast_ = false;
  RenderSlot renderSlot_;
};

}  // namespace wb
