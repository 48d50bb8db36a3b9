/*
 * Keeps a rigid body's settings in the component and passes changes on to the simulated body while
 * there is one. Setters store the value first, then reach the world through the slot, so settings
 * made outside any world are kept. Motion getters prefer the simulated body and fall back to the
 * stored fields or the transform. Forces need a built, non-kinematic body and are otherwise
 * dropped.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/Check.h"
#include "platform/physics/BulletWorld.h"
#include "platform/scene/GameObject.h"

namespace wb {
namespace {
// The record of a component whose body is built and in the world, or null.
BodyRecord* BodyOf(const PhysicsSlot<BodyRecord>& slot) {
  // The record is followed only once its world has been found by serial. The flush comes before
  // the Built test, so the answer holds for the world after its pending work.
  BulletWorld* w = BulletWorld::BySerial(slot.world);
  if (!w || !slot.record) return nullptr;
  w->Flush();
  return w->Built(*slot.record) ? slot.record : nullptr;
}
// Does not flush, unlike BodyOf, so several settings can be changed in a row without flushing for
// each one.
BulletWorld* WorldOf(const PhysicsSlot<BodyRecord>& slot) {
  BulletWorld* w = BulletWorld::BySerial(slot.world);
  return w && slot.record ? w : nullptr;
}
}  // namespace

void Rigidbody::OnEnable() { BulletWorld::Of(gameObject()).Join(*this); }

void Rigidbody::OnDisable() {
  if (BulletWorld* w = WorldOf(slot_)) w->Leave(*this);
}

// Covers a component destroyed while still joined, so that its world is not left with a record of
// a dead object.
Rigidbody::~Rigidbody() {
  if (BulletWorld* w = WorldOf(slot_)) w->Leave(*this);
}

// ---- settings -------------------------------------------------------------------------------------

void Rigidbody::SetMass(float kg) {
  WB_REJECT_NONFINITE("Rigidbody::SetMass", kg);
  // Bullet treats a mass of 0 as a static body, so zero and negative values become a tiny positive
  // mass. Clamping before the comparison lets a repeated 0 return early.
  if (!(kg > 0)) kg = 1e-7f;
  if (kg == mass_) return;
  mass_ = kg;
  if (BulletWorld* w = WorldOf(slot_)) w->Rebuild(*slot_.record);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  // Both stored velocities are dropped whichever way the switch goes, before the rebuild is
  // requested.
  velocity_ = Vector3::zero();
  angularVelocity_ = Vector3::zero();
  if (BulletWorld* w = WorldOf(slot_)) w->Rebuild(*slot_.record);
}

void Rigidbody::SetUseGravity(bool on) {
  if (on == useGravity_) return;
  useGravity_ = on;
  if (BulletWorld* w = WorldOf(slot_)) {
    w->ApplyGravity(*slot_.record);
    // A sleeping body is not moved by gravity, so it must be woken for the new setting to show.
    if (BodyRecord* b = BodyOf(slot_)) BulletWorld::Wake(*b);
  }
}

void Rigidbody::SetGravityScale(float factor) {
  WB_REJECT_NONFINITE("Rigidbody::SetGravityScale", factor);
  if (factor == gravityScale_) return;
  gravityScale_ = factor;
  if (BulletWorld* w = WorldOf(slot_)) {
    w->ApplyGravity(*slot_.record);
    if (BodyRecord* b = BodyOf(slot_)) BulletWorld::Wake(*b);
  }
}

void Rigidbody::SetDrag(float perSecond) {
  WB_REJECT_NONFINITE("Rigidbody::SetDrag", perSecond);
  // Negative drag would add speed, so it is raised to 0.
  drag_ = std::max(0.0f, perSecond);
  if (BulletWorld* w = WorldOf(slot_)) w->ApplyDamping(*slot_.record);
}

void Rigidbody::SetAngularDrag(float perSecond) {
  WB_REJECT_NONFINITE("Rigidbody::SetAngularDrag", perSecond);
  angularDrag_ = std::max(0.0f, perSecond);
  if (BulletWorld* w = WorldOf(slot_)) w->ApplyDamping(*slot_.record);
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
  WB_REJECT_NONFINITE("Rigidbody::SetCenterOfMass", local);
  // Below a micrometre is the rounding of a point taken through world space and back (an arrow
  // resets its centre each shot so): the body is not rebuilt for that.
  if ((local - centerOfMass_).sqrMagnitude() < 1e-12f) return;
  centerOfMass_ = local;
  if (BulletWorld* w = WorldOf(slot_)) w->Rebuild(*slot_.record);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  if (BodyRecord* b = BodyOf(slot_)) return BulletWorld::CentreOfMass(*b);
  // The local centre is rotated and offset here, but not scaled.
  return transform().position() + transform().rotation() * centerOfMass_;
}

void Rigidbody::SetConstraints(RigidbodyConstraints frozen) {
  constraints_ = frozen;
  if (BulletWorld* w = WorldOf(slot_)) w->ApplyConstraints(*slot_.record);
}

void Rigidbody::SetFreezeRotation(bool frozen) {
  // Clears all three rotation bits and keeps the position bits: 36 (position Y, rotation Y)
  // becomes 4 when unfrozen and 116 when frozen. Single-axis rotation freezes set earlier are
  // therefore lost.
  uint8_t bits = uint8_t(constraints_) & ~uint8_t(RigidbodyConstraints::FreezeRotation);
  if (frozen) bits |= uint8_t(RigidbodyConstraints::FreezeRotation);
  SetConstraints(RigidbodyConstraints(bits));
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) { detection_ = mode; }

// ---- motion ---------------------------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
  if (BodyRecord* b = BodyOf(slot_)) return BulletWorld::Velocity(*b);
  return velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
  WB_REJECT_NONFINITE("Rigidbody::SetVelocity", v);
  if (isKinematic_) return;
  velocity_ = v;
  if (BodyRecord* b = BodyOf(slot_)) BulletWorld::SetVelocity(*b, v);
}

Vector3 Rigidbody::angularVelocity() const {
  // The component speaks degrees per second and the backend radians, so the getter and setter
  // convert in opposite directions; 180 degrees is about 3.14 radians.
  if (BodyRecord* b = BodyOf(slot_)) return BulletWorld::AngularVelocity(*b) * Mathf::Rad2Deg;
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 degreesPerSecond) {
  WB_REJECT_NONFINITE("Rigidbody::SetAngularVelocity", degreesPerSecond);
  if (isKinematic_) return;
  angularVelocity_ = degreesPerSecond;
  if (BodyRecord* b = BodyOf(slot_)) BulletWorld::SetAngularVelocity(*b, degreesPerSecond * Mathf::Deg2Rad);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  if (BodyRecord* b = BodyOf(slot_)) return BulletWorld::PointVelocity(*b, worldPoint);
  return velocity_;
}

Vector3 Rigidbody::position() const {
  // Bullet places a body's frame at its centre of mass, so the local centre is needed to get back
  // to the object's origin.
  if (BodyRecord* b = BodyOf(slot_)) return BulletWorld::Origin(*b, centerOfMass_);
  return transform().position();
}

Quaternion Rigidbody::rotation() const {
  if (BodyRecord* b = BodyOf(slot_)) return BulletWorld::Rotation(*b);
  return transform().rotation();
}

void Rigidbody::MovePosition(Vector3 p) {
  WB_REJECT_NONFINITE("Rigidbody::MovePosition", p);
  // A kinematic body in the world only records the target here, and a second call before it is
  // used replaces the first. Otherwise the transform moves at once.
  if (isKinematic_ && BodyOf(slot_)) {
    movePosition_ = p;
    movePositionPending_ = true;
  } else {
    transform().SetPosition(p);
  }
}

void Rigidbody::MoveRotation(Quaternion q) {
  WB_REJECT_NONFINITE("Rigidbody::MoveRotation", q);
  q = q.normalized();
  if (isKinematic_ && BodyOf(slot_)) {
    moveRotation_ = q;
    moveRotationPending_ = true;
  } else {
    transform().SetRotation(q);
  }
}

// ---- forces ---------------------------------------------------------------------------------------

void Rigidbody::ApplyForce(Vector3 force, ForceMode mode, const Vector3* atPoint) {
  WB_REJECT_NONFINITE("Rigidbody::AddForce", force);
  if (atPoint) WB_REJECT_NONFINITE("Rigidbody::AddForceAtPosition", *atPoint);
  if (isKinematic_) return;
  BodyRecord* b = BodyOf(slot_);
  if (!b) return;
  // Push takes a force or an impulse, so the modes that ignore mass are multiplied by it first: a
  // VelocityChange of 3 m/s on 2 kg becomes an impulse of 6 N·s, which gives 3 m/s again.
  bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  bool atOnce = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  BulletWorld::Push(*b, perMass ? force * mass_ : force, atPoint, atOnce);
}

void Rigidbody::ApplyTorque(Vector3 torque, ForceMode mode) {
  WB_REJECT_NONFINITE("Rigidbody::AddTorque", torque);
  if (isKinematic_) return;
  // The mode goes along unconverted, since turning depends on the inertia and not on mass_ alone.
  if (BodyRecord* b = BodyOf(slot_)) BulletWorld::Twist(*b, torque, mode);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) { ApplyForce(force, mode, nullptr); }
void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) { ApplyForce(rotation() * localForce, mode, nullptr); }
void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) { ApplyTorque(torque, mode); }
void Rigidbody::AddRelativeTorque(Vector3 localTorque, ForceMode mode) { ApplyTorque(rotation() * localTorque, mode); }
void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) { ApplyForce(force, mode, &worldPoint); }

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier, ForceMode mode) {
  WB_REJECT_NONFINITE("Rigidbody::AddExplosionForce", force);
  WB_REJECT_NONFINITE("Rigidbody::AddExplosionForce", position);
  WB_REJECT_NONFINITE("Rigidbody::AddExplosionForce", radius);
  WB_REJECT_NONFINITE("Rigidbody::AddExplosionForce", upwardsModifier);
  BodyRecord* b = BodyOf(slot_);
  if (!b || isKinematic_) return;
  Vector3 centre = BulletWorld::CentreOfMass(*b);
  float distance = Vector3::Distance(centre, position);
  if (radius > 0 && distance > radius) return;
  // Falls off linearly to 0 at the radius: 3 m away with a radius of 10 leaves 0.7 of the force. A
  // radius of 0 or less means full force at any distance.
  float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  // Only the direction uses the lowered centre; the distance above does not. For a body 3 m away
  // along X at equal height, a modifier of 4 gives (3, 4, 0), normalized to (0.6, 0.8, 0).
  Vector3 dir = (centre - (position - Vector3::up() * upwardsModifier)).normalized();
  // With the body exactly on the lowered point there is no direction, so it is pushed straight up.
  if (dir == Vector3::zero()) dir = Vector3::up();
  ApplyForce(dir * (force * falloff), mode, nullptr);
}

// ---- sleeping -------------------------------------------------------------------------------------

bool Rigidbody::IsSleeping() const {
  BodyRecord* b = BodyOf(slot_);
  // A component without a built body counts as awake.
  return b && BulletWorld::Sleeping(*b);
}

void Rigidbody::Sleep() {
  BodyRecord* b = BodyOf(slot_);
  if (!b || isKinematic_) return;
  BulletWorld::PutToSleep(*b);
}

void Rigidbody::WakeUp() {
  if (BodyRecord* b = BodyOf(slot_); b && !isKinematic_) BulletWorld::Wake(*b, true);
}

}  // namespace wb
