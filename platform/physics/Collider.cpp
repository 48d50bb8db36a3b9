/*
 * Connects a collider component to its record in the physics world and works out its world bounds.
 * Enabling joins the world; setters then store the value and pass the change on through the slot,
 * or just store it while there is no record. Bounds are computed from the component and its
 * transform alone, so they work outside the world too.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/physics/BulletWorld.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace wb {
namespace {
// Null unless the world still exists and the slot has a record, so callers may dereference
// slot.record after this one test.
BulletWorld* WorldOf(const PhysicsSlot<ColliderRecord>& slot) {
  BulletWorld* w = BulletWorld::BySerial(slot.world);
  return w && slot.record ? w : nullptr;
}
}  // namespace

void Collider::OnEnable() { BulletWorld::Of(gameObject()).Join(*this); }

void Collider::OnDisable() {
  if (BulletWorld* w = WorldOf(slot_)) w->Leave(*this);
}

Collider::~Collider() {
  if (BulletWorld* w = WorldOf(slot_)) w->Leave(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetMaterial(const PhysicMaterial& material) {
  material_ = material;
  if (BulletWorld* w = WorldOf(slot_)) w->ApplyMaterial(*slot_.record);
}

void Collider::ShapeChanged() {
  if (BulletWorld* w = WorldOf(slot_)) w->Rebuild(*slot_.record);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (BulletWorld* w = WorldOf(slot_)) {
    w->Flush();
    const ColliderRecord& r = *slot_.record;
    // A placed record knows the body it was built on, and null there means static. Controllers and
    // colliders not placed fall through to the search up the hierarchy, which starts at this
    // object.
    if (r.placed && !r.controller) return r.body ? r.body->component : nullptr;
  }
  for (Transform* t = &transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->enabled()) return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  const Transform& t = transform();
  ColliderShape s = shape();
  Vector3 scale = t.lossyScale();
  // Sizes use the scale's magnitude but the centre keeps its sign: a scale of -2 on x doubles the
  // width and moves a centre at x = 1 to -2.
  Vector3 a{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  bool upright = dynamic_cast<const CharacterController*>(this) != nullptr;
  Quaternion q = upright ? Quaternion::identity() : t.rotation();
  // The centre turns with the object even for a controller, whose capsule itself stays upright.
  Vector3 centre = t.position() + t.rotation() * Vector3::Scale(s.center, scale);
  // Half sizes along the shape's own axes, then the box around them once turned.
  Vector3 half;
  switch (s.kind) {
    case ColliderShape::Kind::Box: half = Vector3::Scale(s.size, a) * 0.5f; break;
    case ColliderShape::Kind::Sphere: {
      float r = s.radius * std::max({a.x, a.y, a.z});
      return {centre, {r, r, r}};
    }
    case ColliderShape::Kind::Capsule: {
      int axis = upright ? 1 : std::clamp(s.direction, 0, 2);
      // The radius follows the larger scale across the axis, the height the scale along it. Radius
      // 0.5 and height 2 along Y, scaled (1, 3, 2), give r = 1, h = 6 and half sizes (1, 3, 1).
      // The height never falls below 2r, where the capsule is a ball.
      float r = s.radius * (upright ? std::max(a.x, a.z) : std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]));
      float h = std::max(s.height * a[axis], 2 * r);
      half = {r, r, r};
      half[axis] = h * 0.5f;
      break;
    }
    case ColliderShape::Kind::Plane: {
      constexpr float kFar = 1e6f;
      Vector3 up = t.up();
      // A nearly level plane, facing up or down, gets a flat box; a tilted one reaches far along
      // each axis.
      return {t.position(), std::fabs(up.y) > 0.999f ? Vector3{kFar, 0, kFar} : Vector3{kFar, kFar, kFar}};
    }
  }
  Vector3 x = q * Vector3::right(), y = q * Vector3::up(), z = q * Vector3::forward();
  // Each world axis sums what the turned half sizes project onto it: (1, 2, 3) turned 90 degrees
  // about Y becomes (3, 2, 1).
  Vector3 ext{std::fabs(x.x) * half.x + std::fabs(y.x) * half.y + std::fabs(z.x) * half.z,
              std::fabs(x.y) * half.x + std::fabs(y.y) * half.y + std::fabs(z.y) * half.z,
              std::fabs(x.z) * half.x + std::fabs(y.z) * half.y + std::fabs(z.z) * half.z};
  return {centre, ext};
}

}  // namespace wb
