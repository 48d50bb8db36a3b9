#pragma once
// BoxCollider: an oriented box around `center` in the object's axes, scaled by the object.

#include "platform/Check.h"
#include "platform/physics/Collider.h"

namespace wb {

class BoxCollider final : public Collider {
  WB_COMPONENT(BoxCollider)
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 local) { WB_REJECT_NONFINITE("BoxCollider::SetCenter", local); center_ = local; ShapeChanged(); }
  Vector3 size() const { return size_; }
  void SetSize(Vector3 edges) { WB_REJECT_NONFINITE("BoxCollider::SetSize", edges); size_ = Vector3::Max(edges, Vector3::zero()); ShapeChanged(); }  // metres, full lengths

  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center_;
    s.size = size_;
    return s;
  }

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::one();
};

}  // namespace wb
