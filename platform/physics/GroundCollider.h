#pragma once
// GroundCollider: an endless flat surface through the object's position, facing the object's up
// axis; everything above it is outside. Always static: it never joins a Rigidbody's shape.

#include "platform/physics/Collider.h"

namespace wb {

class GroundCollider final : public Collider {
  WB_COMPONENT(GroundCollider)
 public:
  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Plane;
    return s;
  }
};

}  // namespace wb
