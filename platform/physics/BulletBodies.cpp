/*
 * Keeps Bullet's collision objects, rigid bodies and joint constraints in step with the scene's
 * components. A placed collider becomes either a part of a body's shape or a collision object of
 * its own. Changes are mostly queued: invalidating a body takes it out of the world and Build
 * later puts it back from its parts, then queues its joints for ResolveJoints. Bullet holds raw
 * pointers to shapes, bodies and tags owned by the records here, so an item leaves the world
 * before what it points to is freed.
 */
#include "platform/physics/BulletWorld.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/Check.h"
#include "platform/Log.h"
#include "platform/physics/BulletInternal.h"
#include "platform/physics/CapsulePlaneAlgorithm.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace wb {

using namespace bullet_internal;

// ---- colliders ----------------------------------------------------------------------------------

bool BulletWorld::BuildShape(ColliderRecord& c) {
  // A false return leaves the shape null. Place ignores the result, since AddObject and Build both
  // skip a collider without a shape.
  c.shape.reset();
  const ColliderShape& d = c.desc;
  Vector3 a = Abs(c.scale);
  if (c.controller) {
    float r = d.radius * std::max(a.x, a.z);
    // Height counts the round caps, while Bullet wants only the cylinder between them. Radius 0.5
    // and height 2 give a cylinder of 1; height 0.6 is raised to 1 and gives a plain ball.
    float h = std::max(d.height * a.y, 2 * r);
    if (r < kEmpty) return false;
    c.shape = std::make_unique<btCapsuleShape>(r, h - 2 * r);
    return true;
  }
  switch (d.kind) {
    case ColliderShape::Kind::Box: {
      Vector3 half = Vector3::Scale(d.size, a) * 0.5f;
      // Only a box that is tiny on all three axes is dropped. A flat one, such as 2 by 1 by 0,
      // stays, with its thin half extent raised to the minimum.
      if (std::max({half.x, half.y, half.z}) < kEmpty) return false;
      half = Vector3::Max(half, {kMinHalfExtent, kMinHalfExtent, kMinHalfExtent});
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // The margin shrinks with thin boxes so that it can't swallow them: a smallest half extent
      // of 0.1 gives 0.025, and from 0.16 upwards it is 0.04.
      box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
      c.shape = std::move(box);
      return true;
    }
    case ColliderShape::Kind::Sphere: {
      float r = d.radius * std::max({a.x, a.y, a.z});
      if (r < kEmpty) return false;
      c.shape = std::make_unique<btSphereShape>(r);
      return true;
    }
    case ColliderShape::Kind::Capsule: {
      int axis = std::clamp(d.direction, 0, 2);
      float along = a[axis];
      // The radius follows the larger of the two scales across the axis. With direction 1, scale
      // (2, 3, 1), radius 0.5 and height 2, the radius is 1 and the cylinder 6 − 2 = 4.
      float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
      float r = d.radius * across;
      float cyl = std::max(0.0f, d.height * along - 2 * r);
      if (r < kEmpty) return false;
      if (axis == 0) c.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
      else if (axis == 1) c.shape = std::make_unique<btCapsuleShape>(r, cyl);
      else c.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
      return true;
    }
    case ColliderShape::Kind::Plane:
      c.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
      return true;
  }
  return false;
}

void BulletWorld::Place(ColliderRecord& c) {
  c.pending = false;
  Collider& col = *c.component;
  Transform& t = col.transform();
  c.desc = col.shape();
  c.trigger = col.isTrigger() && !c.controller;
  c.layer = LayerOf(col.gameObject());
  c.scale = t.lossyScale();
  c.position = t.position();
  c.rotation = t.rotation();
  BuildShape(c);
  // Controllers and planes are never joined to a body; they keep their own collision object.
  bool own = c.controller || c.desc.kind == ColliderShape::Kind::Plane;
  BodyRecord* body = own ? nullptr : BodyFor(col);
  c.placed = true;
  // A solid collider gets no object of its own: it acts through the body, which must be built
  // again to include it. A trigger on a body stays separate as a rider, because the no-response
  // flag applies to a whole Bullet object.
  if (body && !c.trigger) {
    c.body = body;
    body->parts.push_back(&c);
    Invalidate(*body);
    return;
  }
  c.body = body;
  if (body) body->riders.push_back(&c);
  AddObject(c);
}

void BulletWorld::Unplace(ColliderRecord& c) {
  // Calling this on a collider that isn't placed does nothing. Otherwise the object leaves the
  // world before it is destroyed, as the world keeps only a pointer to it.
  if (!c.placed) return;
  RemoveObject(c);
  c.object.reset();
  if (BodyRecord* b = c.body) {
    auto drop = [&](std::vector<ColliderRecord*>& v) { v.erase(std::remove(v.begin(), v.end(), &c), v.end()); };
    if (std::find(b->parts.begin(), b->parts.end(), &c) != b->parts.end()) {
      drop(b->parts);
      Invalidate(*b);  // also clears the body's hold on this shape
    } else {
      drop(b->riders);
    }
  }
  c.body = nullptr;
  c.placed = false;
}

void BulletWorld::PoseObject(ColliderRecord& c, Vector3 p, Quaternion q) {
  c.position = p;
  c.rotation = q;
  if (c.object) c.object->setWorldTransform(ObjectPose(c, p, q));
}

void BulletWorld::RefreshTag(ColliderRecord& c) {
  WorldObject& t = c.tag;
  t.collider = &c;
  t.body = c.body;
  t.transform = &c.component->transform();
  t.trigger = c.trigger;
  t.controller = c.controller != nullptr;
  // A trigger riding on a body takes over that body's motion, so Build must add riders again when
  // the kind changes.
  t.motion = c.controller ? Motion::Kinematic : (c.body ? c.body->motion : Motion::Static);
  t.hasShape = c.shape != nullptr;
  t.layers = 1u << c.layer;
  t.collidesWith = LayerCollisionRow(c.layer);
  CopyLayersToProxy(c.object.get(), t);
}

void BulletWorld::AddObject(ColliderRecord& c) {
  // The tag is refreshed even when there is no shape to add, so that it reports hasShape
  // correctly.
  RefreshTag(c);
  if (!c.shape) return;
  if (!c.object) {
    c.object = std::make_unique<btCollisionObject>();
    // Bullet hands back only the object, and this pointer leads to the record, so the record must
    // keep its address while the object lives.
    c.object->setUserPointer(&c.tag);
  }
  btCollisionObject& o = *c.object;
  o.setCollisionShape(c.shape.get());
  bool moving = c.tag.motion != Motion::Static;
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  o.setCollisionFlags(flags);
  // Bullet skips a pair when neither object is active, so a moving object is kept awake to go on
  // meeting sleeping or static ones.
  o.forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  const PhysicMaterial& m = c.component->material();
  o.setFriction(m.dynamicFriction);
  o.setRestitution(m.bounciness);
  PoseObject(c, c.component->transform().position(), c.component->transform().rotation());
  world_->addCollisionObject(&o, int(c.tag.layers), int(c.tag.collidesWith));
  c.objectInWorld = true;
}

void BulletWorld::RemoveObject(ColliderRecord& c) {
  if (c.objectInWorld) world_->removeCollisionObject(c.object.get());
  c.objectInWorld = false;
}

void BulletWorld::Rebuild(ColliderRecord& c) {
  // A pending collider is already unplaced and queued; the flag keeps it from being queued twice.
  if (c.pending) return;
  Unplace(c);
  c.pending = true;
  pendingColliders_.push_back(&c);
}

void BulletWorld::ApplyMaterial(ColliderRecord& c) {
  if (!c.object) return;
  const PhysicMaterial& m = c.component->material();
  c.object->setFriction(m.dynamicFriction);
  c.object->setRestitution(m.bounciness);
}

ColliderRecord* BulletWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
  const WorldObject* t = TagOf(object);
  if (!t) return nullptr;
  if (t->collider) return t->collider;
  const BodyRecord* b = t->body;
  if (!b || b->children.empty()) return nullptr;
  // A direct shape has no child indices, and Bullet may report −1 for it, so any index out of
  // range falls back to the first child.
  if (b->direct || childIndex < 0 || childIndex >= int(b->children.size())) return b->children[0];
  return b->children[size_t(childIndex)];
}

// ---- bodies -------------------------------------------------------------------------------------

void BulletWorld::Invalidate(BodyRecord& b) {
  if (b.inWorld) {
    // Constraints refer to the body, so they leave the world first. They are kept, not destroyed,
    // and queued to return after Build.
    DetachJoints(b, false);
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
  }
  if (b.compound)
    for (int n = b.compound->getNumChildShapes(); n > 0; --n) b.compound->removeChildShapeByIndex(n - 1);
  // The placeholder replaces the colliders' shapes, so a caller such as Unplace can let a shape be
  // freed without leaving the body pointing at it.
  b.body->setCollisionShape(b.placeholder.get());
  b.children.clear();
  if (!b.pending) {
    b.pending = true;
    pendingBodies_.push_back(&b);
  }
}

void BulletWorld::Rebuild(BodyRecord& b) { Invalidate(b); }

void BulletWorld::RefreshTag(BodyRecord& b) {
  WorldObject& t = b.tag;
  t.body = &b;
  t.transform = &b.component->transform();
  t.motion = b.motion;
  t.hasShape = !b.children.empty();
  t.layers = 0;
  t.collidesWith = 0;
  for (ColliderRecord* c : b.children) {
    // The body's masks are the union over its children: layers 0 and 3 give 1 | 8 = 9. A pair
    // passes the broad filter if one child's layer would let it.
    t.layers |= 1u << c->layer;
    t.collidesWith |= LayerCollisionRow(c->layer);
  }
  CopyLayersToProxy(b.body.get(), t);
}

void BulletWorld::Build(BodyRecord& b) {
  b.pending = false;
  if (b.inWorld) {
    DetachJoints(b, false);
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
  }
  Rigidbody& rb = *b.component;
  Transform& t = rb.transform();
  btRigidBody& body = *b.body;
  Vector3 p = t.position();
  Quaternion q = t.rotation();
  b.comOffset = rb.centerOfMass_;
  // Bullet puts a body's origin at its centre of mass, so the pose is the transform moved by the
  // rotated offset. Shapes and joint frames are expressed relative to this pose.
  btTransform com(ToBt(q), ToBt(p + q * b.comOffset));
  btTransform toLocal = com.inverse();

  // Shape: the one part's own shape when it sits at the centre, else a compound of all parts.
  b.children.clear();
  for (ColliderRecord* c : b.parts)
    if (c->shape) b.children.push_back(c);
  if (b.compound)
    for (int n = b.compound->getNumChildShapes(); n > 0; --n) b.compound->removeChildShapeByIndex(n - 1);
  btCollisionShape* shape = b.placeholder.get();
  // Using the shape directly works only if its origin coincides with the centre of mass; an
  // offset, a child transform or a second part needs the compound.
  b.direct = b.children.size() == 1 && &b.children[0]->component->transform() == &t &&
             b.children[0]->desc.center == Vector3::zero() && b.comOffset == Vector3::zero();
  if (b.direct) {
    shape = b.children[0]->shape.get();
  } else if (!b.children.empty()) {
    if (!b.compound) b.compound = std::make_unique<btCompoundShape>(false);
    for (ColliderRecord* c : b.children) {
      Transform& ct = c->component->transform();
      Vector3 cp = ct.position();
      Quaternion cq = ct.rotation();
      Vector3 centre = cp + cq * Vector3::Scale(c->desc.center, c->scale);
      // Child poses are relative to the centre of mass: with the body unrotated at y = 1 and no
      // offset, a part centred at y = 3 is added at y = 2. The relative pose stored next is
      // measured from the body's transform instead.
      b.compound->addChildShape(toLocal * btTransform(ToBt(cq), ToBt(centre)), c->shape.get());
      c->relPosition = Quaternion::Inverse(q) * (cp - p);
      c->relRotation = Quaternion::Inverse(q) * cq;
    }
    shape = b.compound.get();
  }
  body.setCollisionShape(shape);

  Motion before = b.motion;
  bool first = b.fresh;
  b.motion = rb.isKinematic_ ? Motion::Kinematic : Motion::Dynamic;
  // Setting mass 0 makes Bullet raise the static flag too, so both kind bits are cleared before
  // the new kind is chosen.
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (b.motion == Motion::Kinematic) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0, btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    // A body without shapes still needs some inertia, since Bullet treats zero as unable to turn.
    // Mass 2 gives 0.2 on each axis.
    if (b.children.empty()) inertia = btVector3(0.1f, 0.1f, 0.1f) * rb.mass_;
    else shape->calculateLocalInertia(rb.mass_, inertia);
    body.setCollisionFlags(flags);
    body.setMassProps(rb.mass_, inertia);
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  body.setCenterOfMassTransform(com);
  body.updateInertiaTensor();
  // A rebuild of the same kind keeps the velocity Bullet already has; only a new body or a change
  // of kind loads it from the component, with degrees turned into radians.
  if (b.fresh || before != b.motion) {
    bool dynamic = b.motion == Motion::Dynamic;
    body.setLinearVelocity(dynamic ? ToBt(rb.velocity_) : btVector3(0, 0, 0));
    body.setAngularVelocity(dynamic ? ToBt(rb.angularVelocity_ * Mathf::Deg2Rad) : btVector3(0, 0, 0));
    body.clearForces();
  }
  b.fresh = false;
  b.lastPosition = p;
  b.lastRotation = q;
  body.setSleepingThresholds(kSleepLinear, kSleepAngular);
  if (!b.children.empty()) body.setFriction(b.children[0]->component->material().dynamicFriction);
  ApplyDamping(b);
  // This must follow setMassProps, because Bullet stores gravity as a force, multiplied by the
  // current mass.
  ApplyGravity(b);
  ApplyConstraints(b);

  btVector3 lo, hi;
  shape->getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 half = (hi - lo) * 0.5f;
  // The threshold is the smallest half extent, at least 0.01: bounds of 2 by 1 by 0.1 give 0.05.
  b.ccdThreshold = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));

  RefreshTag(b);
  world_->addRigidBody(&body, int(b.tag.layers), int(b.tag.collidesWith));
  b.inWorld = true;
  // Riding triggers were paired as parts of a body of the old kind.
  if (before != b.motion)
    for (ColliderRecord* r : b.riders) {
      // Removing and adding again makes Bullet pair the rider afresh, with flags and tag taken
      // from the new motion.
      RemoveObject(*r);
      AddObject(*r);
    }
  for (JointRecord* j : b.joints) Queue(*j);
  if (first) {  // a joint may have waited for this body
    // All waiting joints are tried again, not just those of this body; one that still lacks a body
    // goes back to waiting in Resolve. Null slots are skipped.
    for (JointRecord* j : waitingJoints_)
      if (j) {
        j->waiting = false;
        Queue(*j);
      }
    waitingJoints_.clear();
  }
}

void BulletWorld::ApplyDamping(BodyRecord& b) {
  // Bullet damps by (1 - d)^dt per step; choose d so one step multiplies by 1 / (1 + drag·dt).
  auto convert = [&](float drag) {
    // Written this way round so that NaN also gives no damping.
    if (!(drag > 0)) return 0.0f;
    float perStep = 1.0f / (1.0f + drag * lastStep_);
    // With drag 5 and a step of 0.02 the factor is 1 / 1.1 = 0.909, and 0.909^50 is about 0.0085,
    // so d is about 0.9915. The result depends on the step length and holds only for that step.
    return 1.0f - std::pow(perStep, 1.0f / lastStep_);
  };
  b.body->setDamping(convert(b.component->drag_), convert(b.component->angularDrag_));
}

void BulletWorld::ApplyGravity(BodyRecord& b) {
  btRigidBody& body = *b.body;
  // Without this flag, adding the body to the world would overwrite its own gravity with the
  // world's.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  bool on = b.component->useGravity_ && b.motion == Motion::Dynamic;
  body.setGravity(on ? ToBt(appliedGravity_ * b.component->gravityScale_) : btVector3(0, 0, 0));
}

void BulletWorld::ApplyConstraints(BodyRecord& b) {
  RigidbodyConstraints c = b.component->constraints_;
  auto free = [&](RigidbodyConstraints axis) { return c & axis ? 0.0f : 1.0f; };
  b.body->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                                    free(RigidbodyConstraints::FreezePositionZ)));
  b.body->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                                     free(RigidbodyConstraints::FreezeRotationZ)));
}

btRigidBody* BulletWorld::Built(BodyRecord& b) { return b.inWorld ? b.body.get() : nullptr; }

void BulletWorld::Teleport(BodyRecord& b, bool updateAabb) {
  // A body out of the world needs no move, as Build reads the transform itself.
  if (!b.inWorld) return;
  Transform& t = b.component->transform();
  Vector3 p = t.position();
  Quaternion q = t.rotation();
  btTransform com = ComPose(b, p, q);
  b.body->setWorldTransform(com);
  // Bullet works out a kinematic body's speed from the interpolation pose, so leaving the old one
  // there would turn the jump into velocity.
  b.body->setInterpolationWorldTransform(com);
  b.body->activate(true);
  if (updateAabb) world_->updateSingleAabb(b.body.get());  // a step refreshes active bodies itself
  b.lastPosition = p;
  b.lastRotation = q;
}

// ---- joints -------------------------------------------------------------------------------------

void BulletWorld::DetachJoints(BodyRecord& b, bool destroy) {
  // A copy, because destroying erases entries from b.joints during the loop.
  std::vector<JointRecord*> list = b.joints;
  for (JointRecord* j : list) {
    if (j->inWorld) world_->removeConstraint(j->constraint.get());
    j->inWorld = false;
    if (destroy) {
      // Both ends drop the joint, so the other body keeps no pointer to a constraint record that
      // no longer links to it.
      for (BodyRecord* o : {j->own, j->connected})
        if (o) o->joints.erase(std::remove(o->joints.begin(), o->joints.end(), j), o->joints.end());
      j->constraint.reset();
      j->own = j->connected = nullptr;
    }
    Queue(*j);
  }
}

void BulletWorld::Queue(JointRecord& j) {
  if (j.queued) return;
  j.queued = true;
  pendingJoints_.push_back(&j);
}

void BulletWorld::ResolveJoints() {
  for (size_t i = 0; i < pendingJoints_.size(); ++i)
    if (JointRecord* j = pendingJoints_[i]) {
      // Cleared before Resolve, so the joint can be queued again later.
      j->queued = false;
      Resolve(*j);
    }
  pendingJoints_.clear();
}

void BulletWorld::Resolve(JointRecord& j) {
  CharacterJoint& cj = *j.component;
  BodyRecord* own = RecordOf(cj.GetComponent<Rigidbody>());
  Rigidbody* connRb = cj.connectedBody.get();
  // Tells a joint with no connected body, which is pinned to the world, from one whose connected
  // body has no record yet and must wait.
  bool toWorld = connRb == nullptr;
  BodyRecord* conn = RecordOf(connRb);
  // A Bullet constraint is bound to its two bodies for life, so a changed pair means dropping it
  // and making a new one.
  if (j.constraint && (j.own != own || j.connected != conn || j.toWorld != toWorld)) {
    if (j.inWorld) world_->removeConstraint(j.constraint.get());
    j.inWorld = false;
    for (BodyRecord* o : {j.own, j.connected})
      if (o) o->joints.erase(std::remove(o->joints.begin(), o->joints.end(), &j), o->joints.end());
    j.constraint.reset();
    j.own = j.connected = nullptr;
  }
  // Both ends must be built, since MakeConstraint reads their centre of mass poses. A joint
  // connected to its own body never becomes ready.
  bool ready = own && own->inWorld && (toWorld || (conn && conn->inWorld && conn != own));
  if (!ready) {
    if (j.inWorld) world_->removeConstraint(j.constraint.get());
    j.inWorld = false;
    if (!j.waiting) {
      j.waiting = true;
      waitingJoints_.push_back(&j);
    }
    return;
  }
  if (!j.constraint) {
    j.own = own;
    j.connected = conn;
    j.toWorld = toWorld;
    MakeConstraint(j);
    own->joints.push_back(&j);
    if (conn) conn->joints.push_back(&j);
  }
  // With no dynamic body at either end there is nothing for the solver to move, so the constraint
  // is kept but stays out of the world.
  bool acting = own->motion == Motion::Dynamic || (conn && conn->motion == Motion::Dynamic);
  if (acting && !j.inWorld) {
    // Bullet's second argument turns collisions between the linked bodies off, hence the negation.
    world_->addConstraint(j.constraint.get(), !cj.enableCollision);
    j.inWorld = true;
  } else if (!acting && j.inWorld) {
    world_->removeConstraint(j.constraint.get());
    j.inWorld = false;
  }
}

void BulletWorld::MakeConstraint(JointRecord& j) {
  // Bullet's cone twist limits the twist of its second body relative to its first about the
  // frame's X axis, swing span 1 about Z and span 2 about Y, with a symmetric twist range. The
  // connected body is the first, this bone the second; the asymmetric twist range is centred by
  // turning this bone's frame back by the middle of the range.
  CharacterJoint& cj = *j.component;
  Transform& t = cj.transform();
  Quaternion r = t.rotation();
  Vector3 x = (r * cj.axis).normalized();
  if (x == Vector3::zero()) x = r * Vector3::right();
  Vector3 s = r * cj.swingAxis;
  // Removes the part of the swing axis that lies along x: with x = (1, 0, 0) and s = (1, 1, 0), z
  // becomes (0, 1, 0).
  Vector3 z = s - x * Vector3::Dot(s, x);
  if (z.sqrMagnitude() < 1e-8f) {
    // If the swing axis is parallel to the twist axis, a perpendicular is taken from up, or from
    // right when x is itself nearly vertical.
    z = Vector3::Cross(x, std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::right());
  }
  z = z.normalized();
  Vector3 y = Vector3::Cross(z, x);
  // The constructor takes rows, so the three axes end up as the columns.
  btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  btTransform frame(basis, ToBt(t.TransformPoint(cj.anchor)));

  float low = std::clamp(cj.lowTwistLimit, -180.0f, 180.0f);
  float high = std::clamp(cj.highTwistLimit, low, 180.0f);
  // Limits of −20 and 70 give a middle of 25 and a span of 45 degrees, so the frame turns back by
  // 25. Clamping high to at least low keeps the span from going negative.
  float middle = 0.5f * (low + high) * Mathf::Deg2Rad;
  float span = 0.5f * (high - low) * Mathf::Deg2Rad;
  btTransform ownFrame = frame * btTransform(btQuaternion(btVector3(1, 0, 0), -middle));

  btRigidBody& second = *j.own->body;
  btRigidBody& first = j.connected ? *j.connected->body : btTypedConstraint::getFixedBody();
  // Both frames come from the bodies' current poses, so the pose at this moment becomes the
  // joint's rest position.
  btTransform frameA = first.getCenterOfMassTransform().inverse() * frame;
  btTransform frameB = second.getCenterOfMassTransform().inverse() * ownFrame;
  auto rad = [](float deg) { return std::clamp(deg, 0.0f, 180.0f) * Mathf::Deg2Rad; };
  auto cone = std::make_unique<btConeTwistConstraint>(first, second, frameA, frameB);
  cone->setLimit(rad(cj.swing1Limit), rad(cj.swing2Limit), span);
  j.constraint = std::move(cone);
}

}  // namespace wb
