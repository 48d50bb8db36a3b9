/*
 * Records an object's path as timed points. Step drops expired points from the front, then, while
 * emitting, adds the current position if it is far enough from the last one recorded.
 */
#include "platform/effects/TrailRenderer.h"

#include <algorithm>

#include "platform/Time.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

namespace wb {

Vector3 TrailRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? points_[size_t(index)].position : Vector3::zero();
}

void TrailRenderer::Clear() {
  points_.clear();
  // The next emitting Step then records a point without a distance test.
  hasLast_ = false;
}

void TrailRenderer::OnEnable() {
  Clear();
  RenderWorld::Join(*this);
}

void TrailRenderer::AddPosition(Vector3 world) { Push(world, Runtime::HasCurrent() ? Time::time() : 0.0f); }

void TrailRenderer::Push(Vector3 world, float now) {
  if (!world.IsFinite()) return;
  if (int(points_.size()) >= kMaxPoints) points_.erase(points_.begin());
  points_.push_back({world, now});
  lastRecorded_ = world;
  hasLast_ = true;
}

void TrailRenderer::Step(float now) {
  // Stops at the first point still alive; births rise along the list, so those before it have
  // expired.
  auto expired = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.birth <= time; });
  points_.erase(points_.begin(), expired);
  if (!emitting) return;
  Vector3 here = transform().position();
  float minSq = minVertexDistance * minVertexDistance;
  if (!hasLast_ || (here - lastRecorded_).sqrMagnitude() >= minSq) Push(here, now);
}

}  // namespace wb
