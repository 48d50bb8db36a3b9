/*
 * Keeps a polyline's points and answers for it in world space. The setters edit one shared list;
 * WorldPosition reads it through GetPosition, and bounds goes through WorldPosition, so both
 * follow useWorldSpace.
 */
#include "platform/effects/LineRenderer.h"

#include <string>

#include "platform/Log.h"
#include "platform/scene/Transform.h"

namespace wb {

void LineRenderer::SetPositionCount(int count) { positions_.resize(size_t(count < 0 ? 0 : count)); }

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions_[size_t(index)] : Vector3::zero();
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer '" + std::string(name()) + "': point " + std::to_string(index) + " is out of range (" +
               std::to_string(positionCount()) + " points)");
    return;
  }
  positions_[size_t(index)] = position;
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) { positions_.assign(positions.begin(), positions.end()); }

Vector3 LineRenderer::WorldPosition(int index) const {
  Vector3 p = GetPosition(index);
  // Converted on each call, so local points follow the object without being rewritten.
  return useWorldSpace ? p : transform().TransformPoint(p);
}

float LineRenderer::WidthAt(float t) const { return Mathf::Lerp(startWidth, endWidth, t); }
Color LineRenderer::ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }

Bounds LineRenderer::bounds() const {
  if (positions_.empty()) return {transform().position(), Vector3::zero()};
  // Starts at the first point, because a box begun at the origin would always include it: points
  // at x 2 and 5 must span 2 to 5, not 0 to 5.
  Bounds b{WorldPosition(0), Vector3::zero()};
  for (int i = 1; i < positionCount(); ++i) b.Encapsulate(WorldPosition(i));
  return b;
}

}  // namespace wb
