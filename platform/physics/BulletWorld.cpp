/*
 * Owns one scene's Bullet world and the records that tie rigidbodies, colliders and joints to it.
 * Join makes a record, links it to the component's slot and queues it; Flush then places
 * colliders, builds bodies and resolves joints, in that order. Leave undoes this at once, blanking
 * queue entries and filling the gap in the record list with the last record. A slot holds the
 * world's serial beside the record pointer, and the pointer is used only where the serial matches.
 * SteppedWorld adjusts Bullet's own step for triggers and for bodies in free flight.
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
#include "platform/physics/LayeredBroadphase.h"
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

namespace {

// A function-local static is built on first use, so the list exists before the first world
// registers, whatever the order of static initialisation.
std::vector<BulletWorld*>& LiveWorlds() {
  static std::vector<BulletWorld*> worlds;
  return worlds;
}
// Starts at 1, because BySerial takes 0 to mean no world.
uint64_t g_nextWorldSerial = 1;

// Trigger pairs are also refound from scratch each step: their manifolds keep points from the
// first overlap, which nothing pushes apart, so a stale point would outlive the overlap.
class SteppedWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void performDiscreteCollisionDetection() override {
    btDispatcher* d = getDispatcher();
    for (int i = 0, n = d->getNumManifolds(); i < n; ++i) {
      btPersistentManifold* m = d->getManifoldByIndexInternal(i);
      const btCollisionObject* a = m->getBody0();
      const btCollisionObject* b = m->getBody1();
      // Pairs that will not be looked at this step (both asleep) keep what they had.
      if ((!a->hasContactResponse() || !b->hasContactResponse()) && (a->isActive() || b->isActive())) m->clearManifold();
    }
    // The base pass has to follow the clearing, since it refills the manifolds of pairs that still
    // overlap; the other way round, trigger overlaps would be wiped just after being found.
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
  }

 protected:
  // Bullet moves a body by its velocity at the end of the step, which overshoots a free fall. For
  // bodies that touch nothing, the velocity is set back by half a step's acceleration while
  // positions are integrated, then restored, so the path follows the exact parabola under constant
  // force.
  void integrateTransforms(btScalar dt) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
      if (WorldObject* t = TagOf(m_nonStaticRigidBodies[i])) t->touching = false;
    int manifolds = getDispatcher()->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      btPersistentManifold* m = getDispatcher()->getManifoldByIndexInternal(i);
      // A manifold can outlast its contacts while the boxes still overlap, so an empty one is no
      // touch. A pair with a trigger pushes nothing, so it does not count either.
      if (m->getNumContacts() == 0 || !m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse()) continue;
      for (const btCollisionObject* o : {m->getBody0(), m->getBody1()})
        if (WorldObject* t = TagOf(o)) t->touching = true;
    }
    // Jointed bodies are held, not flying.
    for (int i = 0; i < getNumConstraints(); ++i) {
      btTypedConstraint* c = getConstraint(i);
      for (const btCollisionObject* o : {static_cast<btCollisionObject*>(&c->getRigidBodyA()), static_cast<btCollisionObject*>(&c->getRigidBodyB())})
        if (WorldObject* t = TagOf(o)) t->touching = true;
    }
    saved_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* b = m_nonStaticRigidBodies[i];
      WorldObject* t = TagOf(b);
      if (!t || t->touching || b->isStaticOrKinematicObject() || !b->isActive()) continue;
      btVector3 v = b->getLinearVelocity();
      saved_.push_back({b, v});
      // From rest under -10 with dt 0.02, the velocity is already -0.2 and would move the body
      // -0.004. Taking half a step back gives -0.1 and a move of -0.002, which is half of -10
      // times 0.02 squared.
      b->setLinearVelocity(v - b->getTotalForce() * b->getInvMass() * b->getLinearFactor() * (0.5f * dt));
    }
    btDiscreteDynamicsWorld::integrateTransforms(dt);
    // Only the positions should feel the half step; without this, a falling body would lose half
    // its acceleration on each step.
    for (auto& [b, v] : saved_) b->setLinearVelocity(v);
  }

 private:
  // Kept as a member so its memory is reused; the pointers in it matter only within one
  // integrateTransforms call.
  std::vector<std::pair<btRigidBody*, btVector3>> saved_;
};


}  // namespace

// ---- lifetime -----------------------------------------------------------------------------------

BulletWorld::BulletWorld(Scene& scene) : scene_(&scene), serial_(g_nextWorldSerial++) {
  LiveWorlds().push_back(this);
  // This callback is a global in Bullet, shared by all worlds, so each constructor sets the same
  // function.
  gContactAddedCallback = &OnContactAdded;
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  // Bullet scales the gap at which contacts are kept by the shape's size, which for a 2 cm ball
  // is under a millimetre; the same 2 cm for all lets a fast body stopped just short of a
  // surface still meet it on the next step.
  dispatcher_->setDispatcherFlags(dispatcher_->getDispatcherFlags() & ~btCollisionDispatcher::CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD);
  // Bullet looks up the algorithm by the ordered pair of shape types, so capsule against plane and
  // plane against capsule each need an entry. The dispatcher stores bare pointers, hence the
  // members that own both creators.
  capsulePlane_ = std::make_unique<CapsulePlaneAlgorithm::CreateFunc>(false);
  planeCapsule_ = std::make_unique<CapsulePlaneAlgorithm::CreateFunc>(true);
  dispatcher_->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, STATIC_PLANE_PROXYTYPE, capsulePlane_.get());
  dispatcher_->registerCollisionCreateFunc(STATIC_PLANE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, planeCapsule_.get());
  broadphase_ = std::make_unique<LayeredBroadphase>();
  // Bones move a few centimetres a step and arrows half their length: boxes a little fatter, and
  // stretched along the motion, spare most of their tree updates.
  gDbvtMargin = 0.1f;
  broadphase_->setVelocityPrediction(0.5f);
  filter_ = std::make_unique<PairFilter>();
  // Set before any object is added, as the cache asks the filter when a new pair is about to be
  // stored.
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<SteppedWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  // Sleeping and static objects keep their boxes; we refresh the ones we move ourselves.
  world_->setForceUpdateAllAabbs(false);
  // Gravity and the layer matrix version are noted as applied, so ApplyGlobals walks the records
  // only once one of them changes.
  appliedGravity_ = Physics::gravity;
  world_->setGravity(ToBt(appliedGravity_));
  appliedMatrix_ = LayerMatrixVersion();
}

// The order matters: movers are gathered while the records exist, everything is taken out of
// Bullet, the slots are cleared, the records and the world are freed, and only then do the movers
// join elsewhere. Join returns at once for a slot that still holds a record.
BulletWorld::~BulletWorld() {
  // Objects moved to another scene (kept across loads) carry on in that scene's world.
  std::vector<Component*> movers;
  for (auto& b : bodies_)
    if (Live<Rigidbody>(b->id) == b->component && b->component->gameObject().scene() != scene_) movers.push_back(b->component);
  for (auto& c : colliders_)
    if (Live<Collider>(c->id) == c->component && c->component->gameObject().scene() != scene_) movers.push_back(c->component);
  for (auto& j : joints_)
    if (Live<CharacterJoint>(j->id) == j->component && j->component->gameObject().scene() != scene_) movers.push_back(j->component);

  // Constraints go before bodies, because removing one also takes its reference off the two bodies
  // it links.
  for (auto& j : joints_)
    if (j->inWorld) world_->removeConstraint(j->constraint.get());
  for (auto& b : bodies_)
    if (b->inWorld) world_->removeRigidBody(b->body.get());
  for (auto& c : colliders_)
    if (c->objectInWorld) world_->removeCollisionObject(c->object.get());
  for (auto& b : bodies_) b->component->slot_.Clear();
  for (auto& c : colliders_) c->component->slot_.Clear();
  for (auto& j : joints_) j->component->slot_.Clear();
  joints_.clear();
  colliders_.clear();
  bodies_.clear();
  // The Bullet world holds bare pointers to the solver, broadphase and dispatcher, so it is
  // destroyed while they still exist.
  world_.reset();
  auto& live = LiveWorlds();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());

  for (Component* c : movers) {
    if (!c->isActiveAndEnabled()) continue;
    BulletWorld& to = Of(c->gameObject());
    if (auto* rb = dynamic_cast<Rigidbody*>(c)) to.Join(*rb);
    else if (auto* col = dynamic_cast<Collider*>(c)) to.Join(*col);
    else if (auto* j = dynamic_cast<CharacterJoint*>(c)) to.Join(*j);
  }
}

// Looking a world up by number gives null once that world is gone, where a stored pointer would
// dangle. Serials count up and are not handed out again.
BulletWorld* BulletWorld::BySerial(uint64_t serial) {
  if (serial == 0) return nullptr;
  for (BulletWorld* w : LiveWorlds())
    if (w->serial_ == serial) return w;
  return nullptr;
}

// The object must be in a scene, as scene() is dereferenced unchecked.
BulletWorld& BulletWorld::Of(GameObject& object) { return object.scene()->System<PhysicsWorld>().backend(); }

// Counts joints whose constraint is in the simulation: with three records, one of them still
// waiting for a body, the result is 2.
int BulletWorld::jointCount() const {
  int n = 0;
  for (auto& j : joints_) n += j->inWorld ? 1 : 0;
  return n;
}

// ---- membership ---------------------------------------------------------------------------------

void BulletWorld::Join(Rigidbody& rb) {
  // A filled slot means the body has already joined this world or another, so a repeated Join does
  // nothing. To change worlds, Leave must come first, as in Migrate.
  if (rb.slot_.record) return;
  auto rec = std::make_unique<BodyRecord>();
  BodyRecord& b = *rec;
  b.component = &rb;
  b.id = rb.id();
  b.serial = nextSerial_++;
  // The record's place in bodies_, which lets Leave remove it without a search.
  b.index = bodies_.size();
  // Bullet's body is created with a shape from the start, while the colliders that form the real
  // one are placed later, in Flush.
  b.placeholder = std::make_unique<btSphereShape>(0.1f);
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.placeholder.get(), btVector3(0.1f, 0.1f, 0.1f));
  b.body = std::make_unique<btRigidBody>(info);
  // The tag lives in the record, which is held by unique_ptr, so this address stays good when
  // bodies_ grows or is reordered.
  b.body->setUserPointer(&b.tag);
  b.tag.body = &b;
  b.tag.transform = &rb.transform();
  rb.slot_.world = serial_;
  rb.slot_.record = &b;
  bodies_.push_back(std::move(rec));
  b.pending = true;
  pendingBodies_.push_back(&b);

  // Colliders below that were static, or rode a body further up, now ride this one.
  std::vector<Transform*> stack{&rb.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject& g = t->gameObject();
    // Another enabled body claims everything below it, so that whole branch is left alone.
    if (t != &rb.transform())
      if (Rigidbody* other = g.GetComponent<Rigidbody>(); other && other->enabled()) continue;
    for (auto& comp : g.components())
      if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->slot_.world == serial_ && c->slot_.record) {
        ColliderRecord& r = *c->slot_.record;
        if (r.placed && r.body != &b && !r.controller) {
          Unplace(r);
          r.pending = true;
          pendingColliders_.push_back(&r);
        }
      }
    for (Transform* k : t->children()) stack.push_back(k);
  }
}

// Joints are detached and the body leaves Bullet before its record is freed. Its colliders are
// queued again, so the next Flush can place them without it.
void BulletWorld::Leave(Rigidbody& rb) {
  BodyRecord* rec = rb.slot_.record;
  if (!rec || rb.slot_.world != serial_) return;
  BodyRecord& b = *rec;
  WB_CHECK(b.index < bodies_.size() && bodies_[b.index].get() == &b);  // the swap-remove below relies on it
  DetachJoints(b, true);
  if (b.inWorld) world_->removeRigidBody(b.body.get());
  b.inWorld = false;
  // A copy, so that changes Unplace makes to the two lists cannot upset the loop.
  std::vector<ColliderRecord*> riding = b.parts;
  riding.insert(riding.end(), b.riders.begin(), b.riders.end());
  for (ColliderRecord* c : riding) {
    Unplace(*c);
    // The flag keeps a collider from being queued twice.
    if (!c->pending) {
      c->pending = true;
      pendingColliders_.push_back(c);
    }
  }
  // The entry is blanked, not erased, so the others keep their positions; Flush walks the queue by
  // index and skips nulls.
  if (b.pending) std::replace(pendingBodies_.begin(), pendingBodies_.end(), &b, static_cast<BodyRecord*>(nullptr));
  rb.velocity_ = Vector3::zero();
  rb.angularVelocity_ = Vector3::zero();
  rb.movePositionPending_ = rb.moveRotationPending_ = false;
  rb.slot_.Clear();
  // Swap-remove: if body 1 of 5 leaves, the record at 4 moves to 1 and gets index 1. The index is
  // copied first, because the move frees the record that b refers to.
  size_t i = b.index;
  if (i + 1 != bodies_.size()) {
    bodies_[i] = std::move(bodies_.back());
    bodies_[i]->index = i;
  }
  bodies_.pop_back();
}

void BulletWorld::Join(Collider& col) {
  if (col.slot_.record) return;
  auto rec = std::make_unique<ColliderRecord>();
  ColliderRecord& c = *rec;
  c.component = &col;
  // Null for an ordinary collider, so this pointer also serves as the test for a character
  // controller.
  c.controller = dynamic_cast<CharacterController*>(&col);
  c.id = col.id();
  c.serial = nextSerial_++;
  c.index = colliders_.size();
  c.tag.collider = &c;
  col.slot_.world = serial_;
  col.slot_.record = &c;
  colliders_.push_back(std::move(rec));
  c.pending = true;
  pendingColliders_.push_back(&c);
}

void BulletWorld::Leave(Collider& col) {
  ColliderRecord* rec = col.slot_.record;
  if (!rec || col.slot_.world != serial_) return;
  ColliderRecord& c = *rec;
  WB_CHECK(c.index < colliders_.size() && colliders_[c.index].get() == &c);
  if (c.pending) std::replace(pendingColliders_.begin(), pendingColliders_.end(), &c, static_cast<ColliderRecord*>(nullptr));
  Unplace(c);
  if (c.controller) {
    // Otherwise the results of the last move could still be read after the controller has left.
    c.controller->flags_ = CollisionFlags::None;
    c.controller->velocity_ = Vector3::zero();
  }
  col.slot_.Clear();
  size_t i = c.index;
  if (i + 1 != colliders_.size()) {
    colliders_[i] = std::move(colliders_.back());
    colliders_[i]->index = i;
  }
  colliders_.pop_back();
}

void BulletWorld::Join(CharacterJoint& joint) {
  if (joint.slot_.record) return;
  auto rec = std::make_unique<JointRecord>();
  rec->component = &joint;
  rec->id = joint.id();
  rec->index = joints_.size();
  joint.slot_.world = serial_;
  joint.slot_.record = rec.get();
  JointRecord& j = *rec;
  joints_.push_back(std::move(rec));
  // Only queued here: a constraint needs its bodies, and Flush builds those before it resolves
  // joints.
  Queue(j);
}

void BulletWorld::Leave(CharacterJoint& joint) {
  JointRecord* rec = joint.slot_.record;
  if (!rec || joint.slot_.world != serial_) return;
  JointRecord& j = *rec;
  WB_CHECK(j.index < joints_.size() && joints_[j.index].get() == &j);
  if (j.queued) std::replace(pendingJoints_.begin(), pendingJoints_.end(), &j, static_cast<JointRecord*>(nullptr));
  // The pending and waiting lists have separate flags, so each is searched only if the joint is in
  // it.
  if (j.waiting) std::replace(waitingJoints_.begin(), waitingJoints_.end(), &j, static_cast<JointRecord*>(nullptr));
  if (j.inWorld) world_->removeConstraint(j.constraint.get());
  j.inWorld = false;
  // Either body may be null. The joint comes off both lists, or a body would keep a pointer to a
  // freed record.
  for (BodyRecord* b : {j.own, j.connected})
    if (b) b->joints.erase(std::remove(b->joints.begin(), b->joints.end(), &j), b->joints.end());
  j.constraint.reset();
  joint.slot_.Clear();
  size_t i = j.index;
  if (i + 1 != joints_.size()) {
    joints_[i] = std::move(joints_.back());
    joints_[i]->index = i;
  }
  joints_.pop_back();
}

void BulletWorld::Flush() {
  // A nested call during a flush returns at once, and with empty queues the call costs almost
  // nothing, so each query can afford it. Joints in waitingJoints_ alone do not start a flush.
  if (flushing_ || (pendingColliders_.empty() && pendingBodies_.empty() && pendingJoints_.empty())) return;
  flushing_ = true;
  // Placing a collider may queue its body; building a body never queues a collider.
  for (size_t i = 0; i < pendingColliders_.size(); ++i)
    if (ColliderRecord* c = pendingColliders_[i]) Place(*c);
  pendingColliders_.clear();
  // size() is read again on each turn, so entries added during the walk are handled in this same
  // flush; iterators would break when the vector grows.
  for (size_t i = 0; i < pendingBodies_.size(); ++i)
    if (BodyRecord* b = pendingBodies_[i]) Build(*b);
  pendingBodies_.clear();
  ResolveJoints();
  flushing_ = false;
}

// A body that belongs to another world gives null, as its record is not ours to touch.
BodyRecord* BulletWorld::RecordOf(const Rigidbody* rb) const {
  return rb && rb->slot_.world == serial_ ? rb->slot_.record : nullptr;
}

// Climbs from the collider's own object to the root and takes the nearest enabled body with a
// record here. If a hand's collider sits below a forearm whose body is disabled, the search passes
// on to the upper arm. Null means no body carries it.
BodyRecord* BulletWorld::BodyFor(const Collider& c) const {
  for (Transform* t = &c.transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->enabled())
      if (BodyRecord* b = RecordOf(rb)) return b;
  return nullptr;
}

}  // namespace wb
