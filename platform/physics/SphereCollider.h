/*
 * Holds a local centre and radius that change only through setters, which pass the value to
 * WB_REJECT_NONFINITE, store it and then call ShapeChanged(); shape() copies both, unscaled, into
 * a new ColliderShape.
 */
#pragma once
// SphereCollider: a ball around `center`; the object's largest scale axis scales the radius.

#include "platform/Check.h"
#include "platform/physics/Collider.h"

namespace wb {

class SphereCollider final : public Collider {
  WB_COMPONENT(SphereCollider)
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 local) { WB_REJECT_NONFINITE("SphereCollider::SetCenter", local); center_ = local; ShapeChanged(); }
  float radius() const { return radius_; }
  // Negative input is clamped, so -2 is stored as 0.
  void SetRadius(float metres) { WB_REJECT_NONFINITE("SphereCollider::SetRadius", metres); radius_ = std::max(0.0f, metres); ShapeChanged(); }

  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
  }

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

}  // namespace wb
