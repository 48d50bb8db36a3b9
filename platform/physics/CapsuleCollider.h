#pragma once
// CapsuleCollider: a cylinder with hemispherical caps along one local axis (0 X, 1 Y, 2 Z).
// `height` is end to end, caps included; below 2·radius it is a ball.

#include "platform/Check.h"
#include "platform/physics/Collider.h"

namespace wb {

class CapsuleCollider final : public Collider {
  WB_COMPONENT(CapsuleCollider)
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 local) { WB_REJECT_NONFINITE("CapsuleCollider::SetCenter", local); center_ = local; ShapeChanged(); }
  float radius() const { return radius_; }
  void SetRadius(float metres) { WB_REJECT_NONFINITE("CapsuleCollider::SetRadius", metres); radius_ = std::max(0.0f, metres); ShapeChanged(); }
  float height() const { return height_; }
  void SetHeight(float metres) { WB_REJECT_NONFINITE("CapsuleCollider::SetHeight", metres); height_ = std::max(0.0f, metres); ShapeChanged(); }
  int direction() const { return direction_; }
  void SetDirection(int axis) { direction_ = std::clamp(axis, 0, 2); ShapeChanged(); }

  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
  }

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace wb
