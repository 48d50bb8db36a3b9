#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/Check.h"
#include "platform/Time.h"
#include "platform/bullet/BulletWorld.h"
#include "platform/scene/GameObject.h"

namespace wb {
namespace {
// The Bullet body of a component, built and in the world, or null.
btRigidBody* BodyOf(const PhysicsSlot<BodyRecord>& slot) {
  BulletWorld* w = BulletWorld::BySerial(slot.world);
  if (!w || !slot.record) return nullptr;
  w->Flush();
  return w->Built(*slot.record);
}
BulletWorld* WorldOf(const PhysicsSlot<BodyRecord>& slot) {
  BulletWorld* w = BulletWorld::BySerial(slot.world);
  return w && slot.record ? w : nullptr;
}
}  // namespace

void Rigidbody::OnEnable() { BulletWorld::Of(gameObject()).Join(*this); }

void Rigidbody::OnDisable() {
  if (BulletWorld* w = WorldOf(slot_)) w->Leave(*this);
}

Rigidbody::~Rigidbody() {
  if (BulletWorld* w = WorldOf(slot_)) w->Leave(*this);
}

// ---- settings -------------------------------------------------------------------------------------

void Rigidbody::SetMass(float kg) {
  WB_REJECT_NONFINITE("Rigidbody::SetMass", kg);
  if (!(kg > 0)) kg = 1e-7f;
  if (kg == mass_) return;
  mass_ = kg;
  if (BulletWorld* w = WorldOf(slot_)) w->Rebuild(*slot_.record);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  velocity_ = Vector3::zero();
  angularVelocity_ = Vector3::zero();
  if (BulletWorld* w = WorldOf(slot_)) w->Rebuild(*slot_.record);
}

void Rigidbody::SetUseGravity(bool on) {
  if (on == useGravity_) return;
  useGravity_ = on;
  if (BulletWorld* w = WorldOf(slot_)) {
    w->ApplyGravity(*slot_.record);
    if (btRigidBody* b = BodyOf(slot_)) b->activate();
  }
}

void Rigidbody::SetGravityScale(float factor) {
  WB_REJECT_NONFINITE("Rigidbody::SetGravityScale", factor);
  if (factor == gravityScale_) return;
  gravityScale_ = factor;
  if (BulletWorld* w = WorldOf(slot_)) {
    w->ApplyGravity(*slot_.record);
    if (btRigidBody* b = BodyOf(slot_)) b->activate();
  }
}

void Rigidbody::SetDrag(float perSecond) {
  WB_REJECT_NONFINITE("Rigidbody::SetDrag", perSecond);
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
  if (local == centerOfMass_) return;
  centerOfMass_ = local;
  if (BulletWorld* w = WorldOf(slot_)) w->Rebuild(*slot_.record);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  if (btRigidBody* b = BodyOf(slot_)) return FromBt(b->getCenterOfMassPosition());
  return transform().position() + transform().rotation() * centerOfMass_;
}

void Rigidbody::SetConstraints(RigidbodyConstraints frozen) {
  constraints_ = frozen;
  if (BulletWorld* w = WorldOf(slot_)) w->ApplyConstraints(*slot_.record);
}

void Rigidbody::SetFreezeRotation(bool frozen) {
  uint8_t bits = uint8_t(constraints_) & ~uint8_t(RigidbodyConstraints::FreezeRotation);
  if (frozen) bits |= uint8_t(RigidbodyConstraints::FreezeRotation);
  SetConstraints(RigidbodyConstraints(bits));
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) { detection_ = mode; }

// ---- motion ---------------------------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
  if (btRigidBody* b = BodyOf(slot_)) return FromBt(b->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
  WB_REJECT_NONFINITE("Rigidbody::SetVelocity", v);
  if (isKinematic_) return;
  velocity_ = v;
  if (btRigidBody* b = BodyOf(slot_)) {
    b->setLinearVelocity(ToBt(v));
    if (v != Vector3::zero()) b->activate();
  }
}

Vector3 Rigidbody::angularVelocity() const {
  if (btRigidBody* b = BodyOf(slot_)) return FromBt(b->getAngularVelocity()) * Mathf::Rad2Deg;
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 degreesPerSecond) {
  WB_REJECT_NONFINITE("Rigidbody::SetAngularVelocity", degreesPerSecond);
  if (isKinematic_) return;
  angularVelocity_ = degreesPerSecond;
  if (btRigidBody* b = BodyOf(slot_)) {
    b->setAngularVelocity(ToBt(degreesPerSecond * Mathf::Deg2Rad));
    if (degreesPerSecond != Vector3::zero()) b->activate();
  }
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  if (btRigidBody* b = BodyOf(slot_)) return FromBt(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
  return velocity_;
}

Vector3 Rigidbody::position() const {
  if (btRigidBody* b = BodyOf(slot_)) {
    const btTransform& w = b->getWorldTransform();
    return FromBt(w.getOrigin()) - FromBt(w.getRotation()) * centerOfMass_;
  }
  return transform().position();
}

Quaternion Rigidbody::rotation() const {
  if (btRigidBody* b = BodyOf(slot_)) return FromBt(b->getWorldTransform().getRotation());
  return transform().rotation();
}

void Rigidbody::MovePosition(Vector3 p) {
  WB_REJECT_NONFINITE("Rigidbody::MovePosition", p);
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
  btRigidBody* b = BodyOf(slot_);
  if (!b) return;
  bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  btVector3 f = ToBt(perMass ? force * mass_ : force);
  bool atOnce = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  if (atPoint) {
    btVector3 rel = ToBt(*atPoint) - b->getCenterOfMassPosition();
    if (atOnce) b->applyImpulse(f, rel);
    else b->applyForce(f, rel);
  } else {
    if (atOnce) b->applyCentralImpulse(f);
    else b->applyCentralForce(f);
  }
  b->activate();
}

void Rigidbody::ApplyTorque(Vector3 torque, ForceMode mode) {
  WB_REJECT_NONFINITE("Rigidbody::AddTorque", torque);
  if (isKinematic_) return;
  btRigidBody* b = BodyOf(slot_);
  if (!b) return;
  switch (mode) {
    case ForceMode::Force: b->applyTorque(ToBt(torque)); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(ToBt(torque)); break;
    case ForceMode::Acceleration: {
      // An angular acceleration in degrees/s², whatever the inertia: one step's worth of spin.
      b->setAngularVelocity(b->getAngularVelocity() + ToBt(torque * (Mathf::Deg2Rad * Time::fixedDeltaTime())) * b->getAngularFactor());
      break;
    }
    case ForceMode::VelocityChange:
      b->setAngularVelocity(b->getAngularVelocity() + ToBt(torque * Mathf::Deg2Rad) * b->getAngularFactor());
      break;
  }
  b->activate();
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
  btRigidBody* b = BodyOf(slot_);
  if (!b || isKinematic_) return;
  Vector3 centre = FromBt(b->getCenterOfMassPosition());
  float distance = Vector3::Distance(centre, position);
  if (radius > 0 && distance > radius) return;
  float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  Vector3 dir = (centre - (position - Vector3::up() * upwardsModifier)).normalized();
  if (dir == Vector3::zero()) dir = Vector3::up();
  ApplyForce(dir * (force * falloff), mode, nullptr);
}

// ---- sleeping -------------------------------------------------------------------------------------

bool Rigidbody::IsSleeping() const {
  btRigidBody* b = BodyOf(slot_);
  return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  btRigidBody* b = BodyOf(slot_);
  if (!b || isKinematic_) return;
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = BodyOf(slot_); b && !isKinematic_) b->activate(true);
}

}  // namespace wb
