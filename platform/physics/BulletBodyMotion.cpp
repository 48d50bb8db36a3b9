/*
 * Reads and changes the motion of one body, converting between the engine's vectors and Bullet's.
 * Bullet places a body by its centre of mass, so world points and object origins are worked out
 * against that centre. Pushes, twists and non-zero velocities also wake the body, because Bullet
 * does not move a sleeping one.
 */
#include "platform/physics/BulletWorld.h"

#include "platform/Time.h"
#include "platform/physics/BulletInternal.h"

namespace wb {

// ---- a body's motion ------------------------------------------------------------------------------

Vector3 BulletWorld::Velocity(BodyRecord& b) { return FromBt(b.body->getLinearVelocity()); }

void BulletWorld::SetVelocity(BodyRecord& b, Vector3 v) {
  b.body->setLinearVelocity(ToBt(v));
  if (v != Vector3::zero()) b.body->activate();
}

Vector3 BulletWorld::AngularVelocity(BodyRecord& b) { return FromBt(b.body->getAngularVelocity()); }

void BulletWorld::SetAngularVelocity(BodyRecord& b, Vector3 w) {
  b.body->setAngularVelocity(ToBt(w));
  if (w != Vector3::zero()) b.body->activate();
}

Vector3 BulletWorld::PointVelocity(BodyRecord& b, Vector3 worldPoint) {
  // Bullet takes the offset from the centre of mass in world axes and adds spin cross offset to
  // the linear velocity.
  return FromBt(b.body->getVelocityInLocalPoint(ToBt(worldPoint) - b.body->getCenterOfMassPosition()));
}

Vector3 BulletWorld::CentreOfMass(BodyRecord& b) { return FromBt(b.body->getCenterOfMassPosition()); }

Vector3 BulletWorld::Origin(BodyRecord& b, Vector3 localCentreOfMass) {
  const btTransform& w = b.body->getWorldTransform();
  // Undoes ComPose: with the centre of mass at (0, 2, 0), no rotation and a local centre of (0, 1,
  // 0), the origin is (0, 1, 0).
  return FromBt(w.getOrigin()) - FromBt(w.getRotation()) * localCentreOfMass;
}

Quaternion BulletWorld::Rotation(BodyRecord& b) { return FromBt(b.body->getWorldTransform().getRotation()); }

void BulletWorld::Push(BodyRecord& b, Vector3 force, const Vector3* atPoint, bool atOnce) {
  btRigidBody& body = *b.body;
  btVector3 f = ToBt(force);
  if (atPoint) {
    btVector3 rel = ToBt(*atPoint) - body.getCenterOfMassPosition();
    // An impulse changes the velocity now; a force is summed until a step applies it.
    if (atOnce) body.applyImpulse(f, rel);
    else body.applyForce(f, rel);
  } else {
    if (atOnce) body.applyCentralImpulse(f);
    else body.applyCentralForce(f);
  }
  body.activate();
}

void BulletWorld::Twist(BodyRecord& b, Vector3 torque, ForceMode mode) {
  btRigidBody& body = *b.body;
  switch (mode) {
    case ForceMode::Force: body.applyTorque(ToBt(torque)); break;
    case ForceMode::Impulse: body.applyTorqueImpulse(ToBt(torque)); break;
    case ForceMode::Acceleration:
      // An angular acceleration in degrees/s², whatever the inertia: one step's worth of spin.
      body.setAngularVelocity(body.getAngularVelocity() +
                              ToBt(torque * (Mathf::Deg2Rad * Time::fixedDeltaTime())) * body.getAngularFactor());
      break;
    case ForceMode::VelocityChange:
      // Setting the spin directly skips the angular factor, so it is multiplied in here to keep
      // locked axes still. 90 degrees/s becomes about 1.57 rad/s.
      body.setAngularVelocity(body.getAngularVelocity() + ToBt(torque * Mathf::Deg2Rad) * body.getAngularFactor());
      break;
  }
  body.activate();
}

bool BulletWorld::Sleeping(BodyRecord& b) { return b.body->getActivationState() == ISLAND_SLEEPING; }

void BulletWorld::PutToSleep(BodyRecord& b) {
  b.body->setLinearVelocity(btVector3(0, 0, 0));
  b.body->setAngularVelocity(btVector3(0, 0, 0));
  b.body->setActivationState(ISLAND_SLEEPING);
}

// Without force, Bullet ignores the call for static and kinematic bodies.
void BulletWorld::Wake(BodyRecord& b, bool force) { b.body->activate(force); }

}  // namespace wb
