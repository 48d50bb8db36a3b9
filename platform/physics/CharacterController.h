#pragma once
// CharacterController: an upright capsule moved by code rather than by forces. Move() slides it
// along what it meets (static colliders, kinematic bodies and other controllers; never its own
// hierarchy or dynamic bodies), climbs steps up to stepOffset and slopes up to slopeLimit, and
// keeps skinWidth of clearance. Dynamic bodies bump into it like a kinematic capsule, and it
// reports the triggers it passes through. The capsule stays upright whatever the rotation.

#include "platform/Check.h"
#include "platform/physics/Collider.h"

namespace wb {

class CharacterController final : public Collider {
  WB_COMPONENT(CharacterController)
 public:
  // ---- shape ----
  float radius() const { return radius_; }
  void SetRadius(float metres) { WB_REJECT_NONFINITE("CharacterController::SetRadius", metres); radius_ = std::max(0.0f, metres); ShapeChanged(); }  // scaled by the larger horizontal scale
  float height() const { return height_; }
  void SetHeight(float metres) { WB_REJECT_NONFINITE("CharacterController::SetHeight", metres); height_ = std::max(0.0f, metres); ShapeChanged(); }  // end to end, scaled by the vertical scale
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 local) { WB_REJECT_NONFINITE("CharacterController::SetCenter", local); center_ = local; ShapeChanged(); }  // the capsule centre

  // ---- movement settings, read by Move ----
  float slopeLimit = 45.0f;      // degrees: steeper surfaces act as walls
  float stepOffset = 0.3f;       // metres: ledges up to this height are climbed
  float skinWidth = 0.08f;       // metres kept between the capsule and what it touches
  float minMoveDistance = 0.001f;  // shorter moves are skipped

  // ---- moving ----
  // Moves by `motion` (world metres) at once, sliding along what blocks it; returns what it touched.
  // Does nothing while the controller is outside the world (disabled or inactive).
  CollisionFlags Move(Vector3 motion);
  bool isGrounded() const { return flags_ & CollisionFlags::Below; }
  CollisionFlags collisionFlags() const { return flags_; }
  Vector3 velocity() const { return velocity_; }  // of the last move, m/s of this frame

  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = 1;
    return s;
  }

 private:
  friend class BulletWorld;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Vector3 center_;
  CollisionFlags flags_ = CollisionFlags::None;
  Vector3 velocity_;
};

}  // namespace wb
