#pragma once
// Rigidbody: puts its object under the physics world's control. Dynamic bodies move by gravity,
// forces and contacts and write their pose to the transform after each step; kinematic bodies
// follow their transform (animation, code) and push dynamic ones. Colliders on this object and
// below it (down to the next body) form its shape; without colliders it still falls but touches
// nothing. Settings can be changed at any time; they take effect at once or at the next step.

#include "platform/Math.h"
#include "platform/physics/PhysicsSlot.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

namespace wb {

struct BodyRecord;

class Rigidbody final : public Component {
  WB_COMPONENT(Rigidbody)
 public:
  // ---- settings ----
  float mass() const { return mass_; }
  void SetMass(float kg);                          // > 0; default 1
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);             // switching to dynamic starts at rest
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float factor);              // times the world's gravity; default 1
  float drag() const { return drag_; }
  void SetDrag(float perSecond);                   // linear: v·1/(1 + drag·dt) each step; default 0
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float perSecond);            // default 0.05
  Vector3 centerOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(Vector3 local);             // in the object's own axes, unscaled; default origin
  Vector3 worldCenterOfMass() const;
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints frozen);  // frozen world axes
  bool freezeRotation() const { return constraints_ & RigidbodyConstraints::FreezeRotation; }
  void SetFreezeRotation(bool frozen);
  CollisionDetectionMode collisionDetectionMode() const { return detection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);

  // ---- motion ----
  Vector3 velocity() const;                        // m/s
  void SetVelocity(Vector3 metresPerSecond);       // ignored while kinematic
  Vector3 angularVelocity() const;                 // degrees per second about each world axis
  void SetAngularVelocity(Vector3 degreesPerSecond);
  Vector3 GetPointVelocity(Vector3 worldPoint) const;
  Vector3 position() const;                        // the body's pose (the transform's, between steps)
  Quaternion rotation() const;
  // Kinematic: the pose the body moves to during the next step (the transform follows after it).
  // Dynamic: a teleport at the next step.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  // ---- forces (ignored while kinematic or outside the world) ----
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
  // Torque about world axes: N·m (Force), N·m·s (Impulse), degrees/s² (Acceleration), degrees/s (VelocityChange).
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vector3 localTorque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
  // A push away from `position` of `force` at the centre, falling off linearly to 0 at `radius`
  // (radius 0: no fall-off); the push direction is taken from a point `upwardsModifier` metres
  // below `position`, so a positive modifier lifts. Nothing happens beyond the radius.
  void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // ---- sleeping ----
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  ~Rigidbody() override;

 private:
  friend class BulletWorld;
  void ApplyForce(Vector3 force, ForceMode mode, const Vector3* atPoint);
  void ApplyTorque(Vector3 torque, ForceMode mode);

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float gravityScale_ = 1.0f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
  Vector3 centerOfMass_;
  Vector3 velocity_;            // kept while outside the world; the world's value inside it
  Vector3 angularVelocity_;     // degrees per second
  bool movePositionPending_ = false, moveRotationPending_ = false;
  Vector3 movePosition_;
  Quaternion moveRotation_;
  PhysicsSlot<BodyRecord> slot_;
};

}  // namespace wb
