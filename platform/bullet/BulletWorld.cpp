/*
 * Runs one scene's physics on Bullet and keeps it matched with the scene's components. Components
 * join and leave through records that are queued; Flush then places colliders, builds bodies and
 * resolves joints in that order. Step copies moved transforms into Bullet, simulates, pulls back
 * fast bodies, writes poses to the transforms, and compares this step's touches with the last
 * step's to send enter and exit events. Ray, sweep and overlap queries and character moves use the
 * same Bullet world and flush the queues first. The WorldObject tag behind each Bullet user
 * pointer leads from a Bullet object back to its record.
 */
#include "platform/bullet/BulletWorld.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/Check.h"
#include "platform/Log.h"
#include "platform/bullet/CapsulePlaneAlgorithm.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace wb {
namespace {

// A function-local static is built on first use, so the list exists whichever world comes first.
// The constructor adds to it and the destructor removes from it; BySerial searches it.
std::vector<BulletWorld*>& LiveWorlds() {
  static std::vector<BulletWorld*> worlds;
  return worlds;
}
// Starts at 1 because BySerial reads 0 as "no world".
uint64_t g_nextWorldSerial = 1;

constexpr float kTouchSlop = 0.005f;   // a solid pair within this gap still counts as touching (m)
// BuildShape pads a thin box to this half extent. A box is dropped only when its largest half
// extent is below kEmpty, so a flat one stays solid.
constexpr float kMinHalfExtent = 1e-4f;
constexpr float kEmpty = 1e-5f;        // shapes smaller than this (a zero scale) leave the world
constexpr float kSleepLinear = 0.2f;   // m/s
constexpr float kSleepAngular = 0.3f;  // rad/s
// Caps query lengths so that an infinite maximum distance still gives a finite end point.
constexpr float kMaxRay = 10000.0f;

// Gives null for a Bullet object without a tag, such as the probe of OverlapSphere or the fixed
// body that joints to the world use. Callers treat such an object as not there.
WorldObject* TagOf(const btCollisionObject* o) { return o ? static_cast<WorldObject*>(o->getUserPointer()) : nullptr; }

template <class T>
T* Live(ObjectId id) {
  // Looks the id up afresh, so an object that has since been destroyed gives null, as does one of
  // another type.
  return dynamic_cast<T*>(ObjectRegistry::Find(id));
}

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// A layer outside 0 to 31 is read as 0, which keeps the later 1u << layer shifts defined.
int LayerOf(const GameObject& g) { return g.layer >= 0 && g.layer < 32 ? g.layer : 0; }

int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

// Bullet keeps one friction per object; the parts of a compound may differ, and two surfaces
// average their values, so each new contact takes its values from the two colliders. Every
// contact also resists rolling and spinning a little: a capsule or ball rolling without slip
// loses no energy, and a ragdoll's limbs would rock on the ground for ever.
constexpr float kRollingResistance = 0.01f;  // metres of lever, times the contact's push
// Bullet calls this only for objects with CF_CUSTOM_MATERIAL_CALLBACK, the flag AddObject and
// Build set. Where the index argument is negative the wrapper's own index picks the compound's
// child. Surfaces with friction 0.6 and 0.2 give the contact 0.4.
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                    const btCollisionObjectWrapper* w1, int, int index1) {
  ColliderRecord* a = BulletWorld::ColliderOf(w0->getCollisionObject(), index0 >= 0 ? index0 : w0->m_index);
  ColliderRecord* b = BulletWorld::ColliderOf(w1->getCollisionObject(), index1 >= 0 ? index1 : w1->m_index);
  if (a && b) {
    const PhysicMaterial& ma = a->component->material();
    const PhysicMaterial& mb = b->component->material();
    cp.m_combinedFriction = 0.5f * (ma.dynamicFriction + mb.dynamicFriction);
    cp.m_combinedRestitution = 0.5f * (ma.bounciness + mb.bounciness);
    cp.m_combinedRollingFriction = kRollingResistance;
    cp.m_combinedSpinningFriction = kRollingResistance;
  }
  return true;
}

// The layers of an object in the world, copied onto its broadphase proxy (group: its layers,
// mask: the layers it collides with) so the pair filter can turn away most pairs, such as the
// arrows of one volley starting at one point, without looking at the objects.
void CopyLayersToProxy(btCollisionObject* o, const WorldObject& t) {
  // The proxy exists only while the object is in the world. Before that this does nothing, which
  // is why AddObject and Build call it again after adding.
  if (btBroadphaseProxy* p = o ? o->getBroadphaseHandle() : nullptr) {
    p->m_collisionFilterGroup = int(t.layers);
    p->m_collisionFilterMask = int(t.collidesWith);
  }
}

// Refuses pairs cheaply by layer bits first, asking that each side accept the other, and then
// applies the full rules of MayTouch. Objects without a tag are not paired.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const WorldObject* a = TagOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const WorldObject* b = TagOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return a && b && BulletWorld::MayTouch(*a, *b);
  }
};

// Which objects a query sees.
struct QueryFilter {
  uint32_t mask;
  bool triggers;
  // A first sieve by whole object. A body's layers are the union of its parts' layers, so a body
  // with parts on layers 3 and 5 passes a mask for layer 5 alone; AcceptPart then turns away a hit
  // on the layer 3 part.
  bool Accept(const btCollisionObject* o) const {
    const WorldObject* t = TagOf(o);
    return t && t->hasShape && (triggers || !t->trigger) && (t->layers & mask);
  }
  bool AcceptPart(const ColliderRecord* c) const {
    return c && ((mask >> c->layer) & 1u) && (triggers || !c->trigger);
  }
};

// For compounds Bullet reports the child's number in the triangle index. The -1 for no shape info
// makes ColliderOf use the first child.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Works in two ways. With `all` set it collects each accepted hit and leaves the closest fraction
// alone, so Bullet does not shorten the ray. Otherwise it keeps the nearest hit. A refused part
// also returns the unchanged fraction, which lets the ray go on to what lies behind it.
struct RayCallback final : btCollisionWorld::RayResultCallback {
  QueryFilter filter;
  std::vector<std::pair<float, std::pair<btVector3, ColliderRecord*>>>* all = nullptr;
  btVector3 normal;
  ColliderRecord* hit = nullptr;
  explicit RayCallback(QueryFilter f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    return filter.Accept(static_cast<const btCollisionObject*>(p->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderRecord* c = BulletWorld::ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
    if (!filter.AcceptPart(c)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (all) {
      all->push_back({r.m_hitFraction, {n, c}});
      return m_closestHitFraction;
    }
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      normal = n;
      hit = c;
    }
    return m_closestHitFraction;
  }
};

// Serves sphere casts and controller moves. Without `self` the query filter decides. With `self`
// the controller's rules do: triggers, dynamic bodies, layers it does not collide with and objects
// under its own transform do not block it.
struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
  QueryFilter filter;
  const WorldObject* self = nullptr;     // a controller sweeping: its own rules apply
  uint32_t selfCollides = 0;
  btVector3 direction{0, 0, 0};          // hits whose normal does not oppose it do not block
  bool blockingOnly = false;
  ColliderRecord* hit = nullptr;
  SweepCallback(const btVector3& from, const btVector3& to, QueryFilter f)
      : ClosestConvexResultCallback(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    const btCollisionObject* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    if (!self) return filter.Accept(o);
    const WorldObject* t = TagOf(o);
    if (!t || t == self || !t->hasShape || t->trigger || t->motion == Motion::Dynamic) return false;
    if (!(t->layers & selfCollides)) return false;
    return !(t->transform && t->transform->IsChildOf(*self->transform));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    ColliderRecord* c = BulletWorld::ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
    if (!c || (self ? (c->trigger || !((selfCollides >> c->layer) & 1u)) : !filter.AcceptPart(c))) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Lets a capsule slide along what it already touches. On a floor with normal (0, 1, 0) a move
    // along x has a dot product of 0 and is not blocked, while a move straight down has -1 and is.
    if (blockingOnly && n.dot(direction) >= -1e-6f) return m_closestHitFraction;
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    hit = c;
    // The base class stores the fraction, normal and point that the callers read afterwards, so
    // this runs only for a hit that is accepted and nearer.
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

// Adds one entry per reported contact point, so a collider may be listed more than once. The probe
// can be either object of the pair, so the other one has to be picked out before its collider is
// looked up.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  QueryFilter filter;
  const btCollisionObject* probe;
  std::vector<std::pair<uint32_t, Collider*>>* out;
  OverlapCallback(QueryFilter f, const btCollisionObject* p, std::vector<std::pair<uint32_t, Collider*>>* o)
      : filter(f), probe(p), out(o) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    return filter.Accept(static_cast<const btCollisionObject*>(p->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    bool probeIs0 = w0->getCollisionObject() == probe;
    const btCollisionObjectWrapper* w = probeIs0 ? w1 : w0;
    int index = probeIs0 ? i1 : i0;
    ColliderRecord* c = BulletWorld::ColliderOf(w->getCollisionObject(), index >= 0 ? index : w->m_index);
    if (filter.AcceptPart(c)) out->push_back({c->serial, c->component});
    return 0;
  }
};

// The deepest overlap of a controller's capsule with what it may not pass through.
struct RecoverCallback final : btCollisionWorld::ContactResultCallback {
  const WorldObject* self;
  const btCollisionObject* object;
  uint32_t selfCollides;
  // Starts at 0, so only real penetration, which Bullet gives as a negative distance, can replace
  // it. A result of 0 means nothing overlaps.
  float deepest = 0;
  btVector3 normal{0, 1, 0};
  RecoverCallback(const WorldObject* s, const btCollisionObject* o, uint32_t collides) : self(s), object(o), selfCollides(collides) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    const WorldObject* t = TagOf(static_cast<const btCollisionObject*>(p->m_clientObject));
    if (!t || t == self || !t->hasShape || t->trigger || t->motion == Motion::Dynamic) return false;
    if (!(t->layers & selfCollides)) return false;
    return !(t->transform && t->transform->IsChildOf(*self->transform));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    bool selfIs0 = w0->getCollisionObject() == object;
    const btCollisionObjectWrapper* w = selfIs0 ? w1 : w0;
    int index = selfIs0 ? i1 : i0;
    ColliderRecord* c = BulletWorld::ColliderOf(w->getCollisionObject(), index >= 0 ? index : w->m_index);
    if (!c || c->trigger || !((selfCollides >> c->layer) & 1u)) return 0;
    if (cp.getDistance() < deepest) {
      deepest = cp.getDistance();
      // Bullet's normal points from the second object towards the first. It is flipped when the
      // controller is second, so it shows the way out for the controller in both cases.
      normal = selfIs0 ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    }
    return 0;
  }
};

// Where the segment from `from` to `to` first enters a shape placed at `world`: the fraction of
// the segment (1 when it does not) and the surface normal there. Starting inside counts as no
// entry: the contact solver has that one already. Closed forms for the shapes colliders make,
// Bullet's cast otherwise.
struct Entry {
  float fraction = 1;
  btVector3 normal{0, 1, 0};  // world
};

// Solves |p + t*d| = r for the first t. A start inside, a path leading away and a miss return 1.
// With p = (-3, 0, 0), d = (4, 0, 0) and r = 1, b is -12, c is 8 and a is 16, so t = (12 - 4) / 16
// = 0.5. A zero d has b = 0 and returns before the division.
float RaySphere(const btVector3& p, const btVector3& d, float r) {
  float b = p.dot(d), c = p.dot(p) - r * r;
  if (c <= 0 || b >= 0) return 1;
  float a = d.dot(d), disc = b * b - a * c;
  if (disc < 0) return 1;
  return std::min(1.0f, (-b - std::sqrt(disc)) / a);
}

// A compound is tried child by child and the smallest fraction wins. Other shapes are handled in
// their own axes; moving the segment there does not change fractions along it, so only the normal
// has to be turned back to world axes at the end.
Entry SegmentEntry(const btCollisionShape* shape, const btTransform& world, const btVector3& from, const btVector3& to,
                   btCollisionObject* object) {
  int type = shape->getShapeType();
  Entry e;
  if (type == COMPOUND_SHAPE_PROXYTYPE) {
    auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      Entry c = SegmentEntry(compound->getChildShape(i), world * compound->getChildTransform(i), from, to, object);
      if (c.fraction < e.fraction) e = c;
    }
    return e;
  }
  btTransform toLocal = world.inverse();
  btVector3 p = toLocal(from), d = toLocal(to) - p;
  btVector3 n(0, 1, 0);  // local
  switch (type) {
    case SPHERE_SHAPE_PROXYTYPE:
      e.fraction = RaySphere(p, d, static_cast<const btSphereShape*>(shape)->getRadius());
      n = p + d * e.fraction;
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* capsule = static_cast<const btCapsuleShape*>(shape);
      int k = capsule->getUpAxis();
      float r = capsule->getRadius(), h = capsule->getHalfHeight();
      btVector3 axis(0, 0, 0);
      axis[k] = 1;
      // The nearest point of the capsule's axis is found by clamping along it. Within one radius
      // of that point the start is inside, which counts as no entry.
      if ((p - axis * std::clamp(p[k], -h, h)).length2() <= r * r) return e;
      // The two round ends are tried as full spheres; the straight side below can only bring the
      // entry nearer.
      float top = RaySphere(p - axis * h, d, r), bottom = RaySphere(p + axis * h, d, r);
      e.fraction = std::min(top, bottom);
      // Removing the part along the axis turns the side into a circle problem in the plane across
      // it. The root counts only if the point reached lies between the two end centres. A path
      // parallel to the axis has `a` near 0 and can only enter through an end.
      btVector3 pf = p - axis * p[k], df = d - axis * d[k];
      float a = df.dot(df), b = pf.dot(df), c = pf.dot(pf) - r * r;
      bool side = false;
      if (a > 1e-12f && b < 0 && b * b - a * c >= 0) {
        float t = (-b - std::sqrt(b * b - a * c)) / a;
        if (t >= 0 && t < e.fraction && std::fabs(p[k] + t * d[k]) <= h) {
          e.fraction = t;
          side = true;
        }
      }
      btVector3 hit = p + d * e.fraction;
      // The normal runs from the axis on the side, or from the centre of the end that was hit.
      n = side ? hit - axis * hit[k] : hit - axis * (top <= bottom ? h : -h);
      break;
    }
    case BOX_SHAPE_PROXYTYPE: {
      btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      // Slab test: `lo` is the latest entry over the three axes and `hi` the earliest exit, and
      // the box is missed once lo passes hi. With half extents 1, p = (-3, 0, 0) and d = (4, 0,
      // 0), x gives 0.5 and 1, so the entry is at 0.5 through the -x face.
      float lo = 0, hi = 1;
      int face = -1;
      bool inside = true;
      for (int i = 0; i < 3; ++i) {
        inside = inside && std::fabs(p[i]) <= half[i];
        // With no motion along this axis there is nothing to divide by: the start is either
        // outside this slab for the whole path or inside it throughout.
        if (std::fabs(d[i]) < 1e-12f) {
          if (std::fabs(p[i]) > half[i]) return e;
          continue;
        }
        float t1 = (-half[i] - p[i]) / d[i], t2 = (half[i] - p[i]) / d[i];
        if (std::min(t1, t2) > lo) {
          lo = std::min(t1, t2);
          face = i;
        }
        hi = std::min(hi, std::max(t1, t2));
        if (lo > hi) return e;
      }
      if (inside || face < 0) return e;
      e.fraction = lo;
      n = btVector3(0, 0, 0);
      n[face] = d[face] > 0 ? -1.0f : 1.0f;
      break;
    }
    case STATIC_PLANE_PROXYTYPE: {
      auto* plane = static_cast<const btStaticPlaneShape*>(shape);
      n = plane->getPlaneNormal();
      // Needs a start on or above the plane and an end below it. From 2 above with a motion of 4
      // down, the fraction is 2 / 4 = 0.5.
      float above = p.dot(n) - plane->getPlaneConstant(), down = d.dot(n);
      if (above >= 0 && down < 0 && above + down < 0) e.fraction = above / -down;
      break;
    }
    default: {
      btCollisionWorld::ClosestRayResultCallback ray(from, to);
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
                                      object, shape, world, ray);
      if (ray.hasHit()) {
        e.fraction = ray.m_closestHitFraction;
        e.normal = ray.m_hitNormalWorld.normalized();
      }
      return e;
    }
  }
  // The normal is left at its default when nothing was entered; callers look at the fraction
  // first.
  if (e.fraction < 1 && n.length2() > 1e-12f) e.normal = (world.getBasis() * n).normalized();
  return e;
}

// How far a shape reaches from its origin along a direction in its own axes.
float Reach(const btCollisionShape* shape, const btVector3& dir) {
  // For a compound, each child adds its offset along the direction to its own reach, with the
  // direction turned into the child's axes. A sphere of radius 0.5 placed 1 m along the direction
  // gives 1.5. The result starts from 0, so a child lying wholly the other way does not make it
  // negative.
  if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    auto* compound = static_cast<const btCompoundShape*>(shape);
    float best = 0;
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      const btTransform& t = compound->getChildTransform(i);
      best = std::max(best, t.getOrigin().dot(dir) + Reach(compound->getChildShape(i), t.getBasis().transpose() * dir));
    }
    return best;
  }
  // Planes and other shapes that are not convex have no support point to ask for.
  if (!shape->isConvex()) return 0;
  return static_cast<const btConvexShape*>(shape)->localGetSupportingVertex(dir).dot(dir);
}

// Semi-implicit Euler lands a ballistic body about one step early (2 % of the range of a
// 6 m/s arrow). A body that touches nothing drifts instead with its mean velocity over the
// step, (v before + v after) / 2 for a constant force, so free flight follows the exact
// parabola and the trajectory preview can use the exact curve at any step length. Bodies in
// contact keep Bullet's integration, which the contact solver expects.
//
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
    // The base call refills the manifolds, so the clearing has to come first.
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
  }

 protected:
  // Marks the bodies that touch something solid or hang on a joint, gives the remaining active
  // ones their mean velocity for the move, and puts the real velocity back afterwards. Starting at
  // rest under gravity of -10 with a step of 0.02, the velocity is -0.2 and the mean is -0.1, so
  // the body moves -0.002, which is exactly half g times dt squared.
  void integrateTransforms(btScalar dt) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
      if (WorldObject* t = TagOf(m_nonStaticRigidBodies[i])) t->touching = false;
    int manifolds = getDispatcher()->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      btPersistentManifold* m = getDispatcher()->getManifoldByIndexInternal(i);
      // Overlap with a trigger does not count as touching, so a body flying through one keeps the
      // exact curve.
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
      b->setLinearVelocity(v - b->getTotalForce() * b->getInvMass() * b->getLinearFactor() * (0.5f * dt));
    }
    btDiscreteDynamicsWorld::integrateTransforms(dt);
    // Without this the half step taken off above would be lost from the velocity and the body
    // would accelerate too slowly.
    for (auto& [b, v] : saved_) b->setLinearVelocity(v);
  }

 private:
  std::vector<std::pair<btRigidBody*, btVector3>> saved_;
};

}  // namespace

// ---- lifetime -----------------------------------------------------------------------------------

BulletWorld::BulletWorld(Scene& scene) : scene_(&scene), serial_(g_nextWorldSerial++) {
  LiveWorlds().push_back(this);
  // This is one global pointer in Bullet; each world stores the same function, so the order in
  // which worlds are made does not matter.
  gContactAddedCallback = &OnContactAdded;
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  // Bullet scales the gap at which contacts are kept by the shape's size, which for a 2 cm ball
  // is under a millimetre; the same 2 cm for all lets a fast body stopped just short of a
  // surface still meet it on the next step.
  dispatcher_->setDispatcherFlags(dispatcher_->getDispatcherFlags() & ~btCollisionDispatcher::CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD);
  capsulePlane_ = std::make_unique<CapsulePlaneAlgorithm::CreateFunc>(false);
  planeCapsule_ = std::make_unique<CapsulePlaneAlgorithm::CreateFunc>(true);
  // Bullet looks its algorithms up by the ordered pair of shape types, so both orders need an
  // entry.
  dispatcher_->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, STATIC_PLANE_PROXYTYPE, capsulePlane_.get());
  dispatcher_->registerCollisionCreateFunc(STATIC_PLANE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, planeCapsule_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  // Bones move a few centimetres a step and arrows half their length: boxes a little fatter, and
  // stretched along the motion, spare most of their tree updates.
  gDbvtMargin = 0.1f;
  static_cast<btDbvtBroadphase*>(broadphase_.get())->m_prediction = 0.5f;
  filter_ = std::make_unique<PairFilter>();
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  // The world keeps plain pointers to the dispatcher, broadphase, solver and configuration, so
  // these must outlive it.
  world_ = std::make_unique<SteppedWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  // Sleeping and static objects keep their boxes; we refresh the ones we move ourselves.
  world_->setForceUpdateAllAabbs(false);
  appliedGravity_ = Physics::gravity;
  world_->setGravity(ToBt(appliedGravity_));
  appliedMatrix_ = LayerMatrixVersion();
}

BulletWorld::~BulletWorld() {
  // Objects moved to another scene (kept across loads) carry on in that scene's world.
  std::vector<Component*> movers;
  // The component is touched only if the registry still finds this very object under its id.
  for (auto& b : bodies_)
    if (Live<Rigidbody>(b->id) == b->component && b->component->gameObject().scene() != scene_) movers.push_back(b->component);
  for (auto& c : colliders_)
    if (Live<Collider>(c->id) == c->component && c->component->gameObject().scene() != scene_) movers.push_back(c->component);
  for (auto& j : joints_)
    if (Live<CharacterJoint>(j->id) == j->component && j->component->gameObject().scene() != scene_) movers.push_back(j->component);

  // Constraints refer to bodies, so they leave the world before the bodies do.
  for (auto& j : joints_)
    if (j->inWorld) world_->removeConstraint(j->constraint.get());
  for (auto& b : bodies_)
    if (b->inWorld) world_->removeRigidBody(b->body.get());
  for (auto& c : colliders_)
    if (c->objectInWorld) world_->removeCollisionObject(c->object.get());
  // Cleared slots let the movers join another world below, because Join returns at once while a
  // slot still holds a record.
  for (auto& b : bodies_) b->component->slot_.Clear();
  for (auto& c : colliders_) c->component->slot_.Clear();
  for (auto& j : joints_) j->component->slot_.Clear();
  joints_.clear();
  colliders_.clear();
  bodies_.clear();
  // The Bullet world goes while the parts it points to still exist, and after its objects have
  // been taken out.
  world_.reset();
  auto& live = LiveWorlds();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());

  // Runs after this world has left the live list and dropped its records, so a mover cannot be
  // tied to it again. A disabled component is skipped here.
  for (Component* c : movers) {
    if (!c->isActiveAndEnabled()) continue;
    BulletWorld& to = Of(c->gameObject());
    if (auto* rb = dynamic_cast<Rigidbody*>(c)) to.Join(*rb);
    else if (auto* col = dynamic_cast<Collider*>(c)) to.Join(*col);
    else if (auto* j = dynamic_cast<CharacterJoint*>(c)) to.Join(*j);
  }
}

// Slots store a serial beside the record. Looking it up gives null for a world that is gone, where
// a stored pointer would dangle.
BulletWorld* BulletWorld::BySerial(uint64_t serial) {
  if (serial == 0) return nullptr;
  for (BulletWorld* w : LiveWorlds())
    if (w->serial_ == serial) return w;
  return nullptr;
}

BulletWorld& BulletWorld::Of(GameObject& object) { return object.scene()->System<PhysicsWorld>().backend(); }

// Counts the joints acting in Bullet now; those that wait for a body or link two bodies that are
// not dynamic are left out.
int BulletWorld::jointCount() const {
  int n = 0;
  for (auto& j : joints_) n += j->inWorld ? 1 : 0;
  return n;
}

// ---- membership ---------------------------------------------------------------------------------

void BulletWorld::Join(Rigidbody& rb) {
  // Joining twice does nothing. The record must be left before the component can join again.
  if (rb.slot_.record) return;
  auto rec = std::make_unique<BodyRecord>();
  BodyRecord& b = *rec;
  b.component = &rb;
  b.id = rb.id();
  b.serial = nextSerial_++;
  b.index = bodies_.size();
  // Bullet wants a shape for a body even when it has no colliders. This one stands in until Build
  // chooses, and again whenever Invalidate takes the parts' shapes away.
  b.placeholder = std::make_unique<btSphereShape>(0.1f);
  // Mass and inertia here are provisional; Build sets the real ones before the body enters the
  // world.
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.placeholder.get(), btVector3(0.1f, 0.1f, 0.1f));
  b.body = std::make_unique<btRigidBody>(info);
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
  // Walks down the hierarchy and stops at a child with its own enabled Rigidbody, because the
  // colliders from there on belong to that one.
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject& g = t->gameObject();
    if (t != &rb.transform())
      if (Rigidbody* other = g.GetComponent<Rigidbody>(); other && other->enabled()) continue;
    for (auto& comp : g.components())
      if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->slot_.world == serial_ && c->slot_.record) {
        ColliderRecord& r = *c->slot_.record;
        // A collider still in the queue needs no help, since Place will find the new body by
        // itself. Controllers do not ride bodies.
        if (r.placed && r.body != &b && !r.controller) {
          Unplace(r);
          r.pending = true;
          pendingColliders_.push_back(&r);
        }
      }
    for (Transform* k : t->children()) stack.push_back(k);
  }
}

void BulletWorld::Leave(Rigidbody& rb) {
  BodyRecord* rec = rb.slot_.record;
  if (!rec || rb.slot_.world != serial_) return;
  BodyRecord& b = *rec;
  WB_CHECK(b.index < bodies_.size() && bodies_[b.index].get() == &b);  // the swap-remove below relies on it
  // The constraints point at this body's Bullet object, so they are destroyed here and their
  // joints queued to be resolved again.
  DetachJoints(b, true);
  if (b.inWorld) world_->removeRigidBody(b.body.get());
  b.inWorld = false;
  // A copy, because Unplace removes entries from both lists while this loop runs.
  std::vector<ColliderRecord*> riding = b.parts;
  riding.insert(riding.end(), b.riders.begin(), b.riders.end());
  // Once the slot is cleared below, the next Flush no longer finds this body for them, and they
  // attach to one further up or stand alone.
  for (ColliderRecord* c : riding) {
    Unplace(*c);
    if (!c->pending) {
      c->pending = true;
      pendingColliders_.push_back(c);
    }
  }
  // Must follow the loop above, since unplacing a part can queue this body again. The entry is set
  // to null rather than erased so that positions in the list stay valid; Flush skips nulls.
  if (b.pending) std::replace(pendingBodies_.begin(), pendingBodies_.end(), &b, static_cast<BodyRecord*>(nullptr));
  rb.velocity_ = Vector3::zero();
  rb.angularVelocity_ = Vector3::zero();
  rb.movePositionPending_ = rb.moveRotationPending_ = false;
  rb.slot_.Clear();
  // Swap-remove: the last record takes the free place and has its index corrected. With 5 bodies,
  // removing index 1 moves the one at 4 to 1.
  size_t i = b.index;
  if (i + 1 != bodies_.size()) {
    bodies_[i] = std::move(bodies_.back());
    bodies_[i]->index = i;
  }
  bodies_.pop_back();
}

// Only creates a record and queues it. The serial is new on each join, so Compare can tell a
// collider that left and came back from one that stayed.
void BulletWorld::Join(Collider& col) {
  if (col.slot_.record) return;
  auto rec = std::make_unique<ColliderRecord>();
  ColliderRecord& c = *rec;
  c.component = &col;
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

// Undoes Join at whatever stage the collider has reached: the queue entry becomes null, then the
// shape leaves its body or the world, and last the record is swapped out of the list.
void BulletWorld::Leave(Collider& col) {
  ColliderRecord* rec = col.slot_.record;
  if (!rec || col.slot_.world != serial_) return;
  ColliderRecord& c = *rec;
  WB_CHECK(c.index < colliders_.size() && colliders_[c.index].get() == &c);
  if (c.pending) std::replace(pendingColliders_.begin(), pendingColliders_.end(), &c, static_cast<ColliderRecord*>(nullptr));
  Unplace(c);
  if (c.controller) {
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

// The constraint is not made here because the bodies it links may not be built yet; Resolve makes
// it when both are ready.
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
  Queue(j);
}

// The joint may be in the pending list, the waiting list, the world and the lists of two bodies.
// All of these hold plain pointers to the record, so they are dealt with before it is freed.
void BulletWorld::Leave(CharacterJoint& joint) {
  JointRecord* rec = joint.slot_.record;
  if (!rec || joint.slot_.world != serial_) return;
  JointRecord& j = *rec;
  WB_CHECK(j.index < joints_.size() && joints_[j.index].get() == &j);
  if (j.queued) std::replace(pendingJoints_.begin(), pendingJoints_.end(), &j, static_cast<JointRecord*>(nullptr));
  if (j.waiting) std::replace(waitingJoints_.begin(), waitingJoints_.end(), &j, static_cast<JointRecord*>(nullptr));
  if (j.inWorld) world_->removeConstraint(j.constraint.get());
  j.inWorld = false;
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
  // A call made while a flush is running returns at once, so the lists are not walked twice at the
  // same time.
  if (flushing_ || (pendingColliders_.empty() && pendingBodies_.empty() && pendingJoints_.empty())) return;
  flushing_ = true;
  // Placing a collider may queue its body; building a body never queues a collider.
  for (size_t i = 0; i < pendingColliders_.size(); ++i)
    if (ColliderRecord* c = pendingColliders_[i]) Place(*c);
  pendingColliders_.clear();
  for (size_t i = 0; i < pendingBodies_.size(); ++i)
    if (BodyRecord* b = pendingBodies_[i]) Build(*b);
  pendingBodies_.clear();
  // Comes last, because a joint needs its bodies in the world, and Build queues the joints of the
  // bodies it has just added.
  ResolveJoints();
  flushing_ = false;
}

// A body that belongs to another world, or to none, gives null.
BodyRecord* BulletWorld::RecordOf(const Rigidbody* rb) const {
  return rb && rb->slot_.world == serial_ ? rb->slot_.record : nullptr;
}

// Takes the nearest enabled Rigidbody, starting at the collider's own object and going up. One
// without a record in this world is passed over and the search continues above it.
BodyRecord* BulletWorld::BodyFor(const Collider& c) const {
  for (Transform* t = &c.transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->enabled())
      if (BodyRecord* b = RecordOf(rb)) return b;
  return nullptr;
}

// ---- colliders ----------------------------------------------------------------------------------

bool BulletWorld::BuildShape(ColliderRecord& c) {
  // Returns false with no shape when the scaled size is close to zero. The collider is still
  // placed, but AddObject and Build skip it, and a later change of scale makes SyncColliders try
  // again.
  c.shape.reset();
  const ColliderShape& d = c.desc;
  // Mirrored objects have negative scales; sizes need the positive value.
  Vector3 a = Abs(c.scale);
  if (c.controller) {
    // The radius follows the larger horizontal scale, and the height is at least two radii.
    // Bullet's capsule length leaves out the round ends: radius 0.3 and height 1.8 give a cylinder
    // of 1.2.
    float r = d.radius * std::max(a.x, a.z);
    float h = std::max(d.height * a.y, 2 * r);
    if (r < kEmpty) return false;
    c.shape = std::make_unique<btCapsuleShape>(r, h - 2 * r);
    return true;
  }
  switch (d.kind) {
    case ColliderShape::Kind::Box: {
      Vector3 half = Vector3::Scale(d.size, a) * 0.5f;
      if (std::max({half.x, half.y, half.z}) < kEmpty) return false;
      half = Vector3::Max(half, {kMinHalfExtent, kMinHalfExtent, kMinHalfExtent});
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // The margin must fit inside a thin box. A half extent of 0.02 gives 0.005, while a box with
      // 0.16 or more on every axis gets the full 0.04.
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
      // Length follows the scale along the axis and radius the larger of the other two. For the y
      // axis, scale (2, 1, 3), radius 0.5 and height 4, the radius is 1.5 and the cylinder 4 - 3 =
      // 1.
      float along = a[axis];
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
      // An endless plane through the object's centre, facing its local up; size and scale have no
      // effect.
      c.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
      return true;
  }
  return false;
}

// Takes a snapshot of shape, layer, scale and pose, which SyncColliders later compares with the
// component. A solid collider below a body becomes one of its parts and has no Bullet object of
// its own. A trigger below a body becomes a rider with its own object that follows its transform.
// Controllers and planes stand alone.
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
  bool own = c.controller || c.desc.kind == ColliderShape::Kind::Plane;
  BodyRecord* body = own ? nullptr : BodyFor(col);
  c.placed = true;
  if (body && !c.trigger) {
    c.body = body;
    body->parts.push_back(&c);
    // Takes the body out of the world and queues it; Flush builds bodies after colliders, so it is
    // back with this part in the same flush.
    Invalidate(*body);
    return;
  }
  c.body = body;
  if (body) body->riders.push_back(&c);
  AddObject(c);
}

// Undoes Place. Afterwards neither the world nor a body holds this collider's shape, which has to
// be so before BuildShape replaces it or the record is freed.
void BulletWorld::Unplace(ColliderRecord& c) {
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

// The collider's centre is scaled first and then turned with the object. A controller's capsule
// keeps its centre but stays upright, whatever the object's rotation.
static btTransform ObjectPose(const ColliderRecord& c, Vector3 p, Quaternion q) {
  Vector3 centre = p + q * Vector3::Scale(c.desc.center, c.scale);
  return btTransform(c.controller ? btQuaternion::getIdentity() : ToBt(q), ToBt(centre));
}

// Stores the pose that SyncColliders compares against. The broadphase box is not refreshed here,
// so callers moving an object already in the world do that themselves.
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
  // A trigger takes on the motion of the body it rides, so it can meet static objects when that
  // body moves.
  t.motion = c.controller ? Motion::Kinematic : (c.body ? c.body->motion : Motion::Static);
  t.hasShape = c.shape != nullptr;
  t.layers = 1u << c.layer;
  t.collidesWith = LayerCollisionRow(c.layer);
  CopyLayersToProxy(c.object.get(), t);
}

void BulletWorld::AddObject(ColliderRecord& c) {
  // The tag has to be up to date before the object is added, because the pair filter reads it as
  // soon as pairs are looked for.
  RefreshTag(c);
  if (!c.shape) return;
  if (!c.object) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setUserPointer(&c.tag);
  }
  btCollisionObject& o = *c.object;
  o.setCollisionShape(c.shape.get());
  // An object that moves is flagged kinematic and kept awake so its overlaps are looked at each
  // step. A static one starts asleep and costs nothing while nothing active is near.
  bool moving = c.tag.motion != Motion::Static;
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  o.setCollisionFlags(flags);
  o.forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  const PhysicMaterial& m = c.component->material();
  o.setFriction(m.dynamicFriction);
  o.setRestitution(m.bounciness);
  // Set before adding, so the broadphase makes its first box in the right place.
  PoseObject(c, c.component->transform().position(), c.component->transform().rotation());
  world_->addCollisionObject(&o);
  CopyLayersToProxy(&o, c.tag);
  c.objectInWorld = true;
}

void BulletWorld::RemoveObject(ColliderRecord& c) {
  if (c.objectInWorld) world_->removeCollisionObject(c.object.get());
  c.objectInWorld = false;
}

// A collider already in the queue will be placed with fresh values anyway. Otherwise it leaves the
// world now and returns at the next Flush.
void BulletWorld::Rebuild(ColliderRecord& c) {
  if (c.pending) return;
  Unplace(c);
  c.pending = true;
  pendingColliders_.push_back(&c);
}

void BulletWorld::ApplyMaterial(ColliderRecord& c) {
  // Parts of a body have no object here and need nothing: OnContactAdded reads their material for
  // each new contact.
  if (!c.object) return;
  const PhysicMaterial& m = c.component->material();
  c.object->setFriction(m.dynamicFriction);
  c.object->setRestitution(m.bounciness);
}

// A standalone object names its collider directly. For a body the child index picks from
// `children`, which Build fills in the same order as the compound's child shapes; the two must
// stay in step. A direct shape has no child index, and an index out of range gives the first part.
ColliderRecord* BulletWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
  const WorldObject* t = TagOf(object);
  if (!t) return nullptr;
  if (t->collider) return t->collider;
  const BodyRecord* b = t->body;
  if (!b || b->children.empty()) return nullptr;
  if (b->direct || childIndex < 0 || childIndex >= int(b->children.size())) return b->children[0];
  return b->children[size_t(childIndex)];
}

// ---- bodies -------------------------------------------------------------------------------------

void BulletWorld::Invalidate(BodyRecord& b) {
  // Takes the body out of the world, with its joints detached but kept, and queues it for Build.
  // Its parts may be about to lose their shapes, so the body must let go of them now and not at
  // the next Flush.
  if (b.inWorld) {
    DetachJoints(b, false);
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
  }
  if (b.compound)
    for (int n = b.compound->getNumChildShapes(); n > 0; --n) b.compound->removeChildShapeByIndex(n - 1);
  // The old shape may be freed before Build runs, and the body must not be left pointing at it.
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
  // The masks are unions over the parts, so the broadphase may pass a pair in which a single part
  // would not collide.
  for (ColliderRecord* c : b.children) {
    t.layers |= 1u << c->layer;
    t.collidesWith |= LayerCollisionRow(c->layer);
  }
  CopyLayersToProxy(b.body.get(), t);
}

// Brings the Bullet body in line with the component and its placed parts: shape, kind of motion,
// mass, pose and settings, and then adds it to the world. It is taken out first if it is still
// there, because Bullet files bodies by kind when they are added.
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
  // Bullet's body origin is the centre of mass, while the transform's origin can lie elsewhere.
  // The offset is added here and taken off again in WriteBack.
  btTransform com(ToBt(q), ToBt(p + q * b.comOffset));
  btTransform toLocal = com.inverse();

  // Shape: the one part's own shape when it sits at the centre, else a compound of all parts.
  b.children.clear();
  for (ColliderRecord* c : b.parts)
    if (c->shape) b.children.push_back(c);
  if (b.compound)
    for (int n = b.compound->getNumChildShapes(); n > 0; --n) b.compound->removeChildShapeByIndex(n - 1);
  btCollisionShape* shape = b.placeholder.get();
  // A single shape used directly has no offset to carry, so the collider must be on the body's own
  // object with its centre and the centre of mass at zero.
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
      b.compound->addChildShape(toLocal * btTransform(ToBt(cq), ToBt(centre)), c->shape.get());
      // Kept in the body's axes so that SyncColliders can notice a child object that moved
      // relative to the body.
      c->relPosition = Quaternion::Inverse(q) * (cp - p);
      c->relRotation = Quaternion::Inverse(q) * cq;
    }
    shape = b.compound.get();
  }
  body.setCollisionShape(shape);

  Motion before = b.motion;
  bool first = b.fresh;
  b.motion = rb.isKinematic_ ? Motion::Kinematic : Motion::Dynamic;
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (b.motion == Motion::Kinematic) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0, btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    // Bullet takes zero inertia to mean that the body cannot turn, so a body without shapes gets a
    // small inertia in proportion to its mass.
    if (b.children.empty()) inertia = btVector3(0.1f, 0.1f, 0.1f) * rb.mass_;
    else shape->calculateLocalInertia(rb.mass_, inertia);
    body.setCollisionFlags(flags);
    body.setMassProps(rb.mass_, inertia);
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  body.setCenterOfMassTransform(com);
  body.updateInertiaTensor();
  // Velocities come from the component only on the first build or when the kind of motion changes.
  // In other rebuilds Bullet's own velocity stays, so adding a part does not stop a moving body.
  // The component holds degrees per second and Bullet radians.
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
  ApplyGravity(b);
  ApplyConstraints(b);

  // Half the shortest side of the shape's box, and at least 1 cm, is how far the body may move in
  // a step before ClampContinuous checks its path. An arrow with half extents 0.02, 0.02 and 0.4
  // is checked beyond 2 cm.
  btVector3 lo, hi;
  shape->getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 half = (hi - lo) * 0.5f;
  b.ccdThreshold = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));

  // As with colliders, the tag is written before adding because the pair filter reads it, and the
  // layers are copied again afterwards when the proxy exists.
  RefreshTag(b);
  world_->addRigidBody(&body);
  CopyLayersToProxy(&body, b.tag);
  b.inWorld = true;
  // Riding triggers were paired as parts of a body of the old kind.
  if (before != b.motion)
    for (ColliderRecord* r : b.riders) {
      RemoveObject(*r);
      AddObject(*r);
    }
  // Detached joints come back through the queue, which Flush works through after the bodies.
  for (JointRecord* j : b.joints) Queue(*j);
  if (first) {  // a joint may have waited for this body
    for (JointRecord* j : waitingJoints_)
      if (j) {
        j->waiting = false;
        Queue(*j);
      }
    // Joints that are still not ready put themselves back on the list when Resolve looks at them.
    waitingJoints_.clear();
  }
}

void BulletWorld::ApplyDamping(BodyRecord& b) {
  // Bullet damps by (1 - d)^dt per step; choose d so one step multiplies by 1 / (1 + drag·dt).
  auto convert = [&](float drag) {
    if (!(drag > 0)) return 0.0f;
    // With drag 2 and a step of 0.02, one step multiplies by 1 / 1.04, about 0.962, and d comes
    // out near 0.86. The value depends on the step length, so Step applies damping again when that
    // changes.
    float perStep = 1.0f / (1.0f + drag * lastStep_);
    return 1.0f - std::pow(perStep, 1.0f / lastStep_);
  };
  b.body->setDamping(convert(b.component->drag_), convert(b.component->angularDrag_));
}

void BulletWorld::ApplyGravity(BodyRecord& b) {
  btRigidBody& body = *b.body;
  // Without this flag, adding the body to the world or changing the world's gravity would
  // overwrite the body's own scaled gravity.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  bool on = b.component->useGravity_ && b.motion == Motion::Dynamic;
  body.setGravity(on ? ToBt(appliedGravity_ * b.component->gravityScale_) : btVector3(0, 0, 0));
}

void BulletWorld::ApplyConstraints(BodyRecord& b) {
  RigidbodyConstraints c = b.component->constraints_;
  // A factor of 0 removes motion on that axis and 1 leaves it free.
  auto free = [&](RigidbodyConstraints axis) { return c & axis ? 0.0f : 1.0f; };
  b.body->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                                    free(RigidbodyConstraints::FreezePositionZ)));
  b.body->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                                     free(RigidbodyConstraints::FreezeRotationZ)));
}

// Null while the body waits in the queue, because its Bullet object then has neither its real
// shape nor its mass.
btRigidBody* BulletWorld::Built(BodyRecord& b) { return b.inWorld ? b.body.get() : nullptr; }

static btTransform ComPose(const BodyRecord& b, Vector3 p, Quaternion q) {
  return btTransform(ToBt(q), ToBt(p + q * b.comOffset));
}

// Follows a transform that was set from outside the simulation. The velocity stays as it was, the
// body is woken, and the stored pose is updated so that the next sync does not see the same move
// again.
void BulletWorld::Teleport(BodyRecord& b, bool updateAabb) {
  if (!b.inWorld) return;
  Transform& t = b.component->transform();
  Vector3 p = t.position();
  Quaternion q = t.rotation();
  btTransform com = ComPose(b, p, q);
  b.body->setWorldTransform(com);
  b.body->setInterpolationWorldTransform(com);
  b.body->activate(true);
  if (updateAabb) world_->updateSingleAabb(b.body.get());  // a step refreshes active bodies itself
  b.lastPosition = p;
  b.lastRotation = q;
}

// ---- joints -------------------------------------------------------------------------------------

void BulletWorld::DetachJoints(BodyRecord& b, bool destroy) {
  // A copy, because destroying a joint removes it from this body's list. When the constraint is
  // kept it can go back as it is, since a rebuild reuses the same Bullet body.
  std::vector<JointRecord*> list = b.joints;
  for (JointRecord* j : list) {
    if (j->inWorld) world_->removeConstraint(j->constraint.get());
    j->inWorld = false;
    if (destroy) {
      for (BodyRecord* o : {j->own, j->connected})
        if (o) o->joints.erase(std::remove(o->joints.begin(), o->joints.end(), j), o->joints.end());
      j->constraint.reset();
      j->own = j->connected = nullptr;
    }
    Queue(*j);
  }
}

void BulletWorld::Queue(JointRecord& j) {
  // The flag keeps a joint from being listed twice when both of its bodies are rebuilt in one
  // flush.
  if (j.queued) return;
  j.queued = true;
  pendingJoints_.push_back(&j);
}

void BulletWorld::ResolveJoints() {
  for (size_t i = 0; i < pendingJoints_.size(); ++i)
    if (JointRecord* j = pendingJoints_[i]) {
      // Cleared before Resolve, so the joint can be queued again from there on.
      j->queued = false;
      Resolve(*j);
    }
  pendingJoints_.clear();
}

// Decides what a joint needs now: drop a constraint made for other bodies, wait if a body is not
// ready, make the constraint if there is none, and add or remove it depending on whether a dynamic
// body is involved. It may be called repeatedly and changes nothing when the joint is already
// right.
void BulletWorld::Resolve(JointRecord& j) {
  CharacterJoint& cj = *j.component;
  BodyRecord* own = RecordOf(cj.GetComponent<Rigidbody>());
  Rigidbody* connRb = cj.connectedBody.get();
  // No connected body means a joint to the world. A connected body without a record here is a
  // different case, and the joint waits for it.
  bool toWorld = connRb == nullptr;
  BodyRecord* conn = RecordOf(connRb);
  // A constraint is tied for life to the two bodies it was made with, so a change of either needs
  // a new one.
  if (j.constraint && (j.own != own || j.connected != conn || j.toWorld != toWorld)) {
    if (j.inWorld) world_->removeConstraint(j.constraint.get());
    j.inWorld = false;
    for (BodyRecord* o : {j.own, j.connected})
      if (o) o->joints.erase(std::remove(o->joints.begin(), o->joints.end(), &j), o->joints.end());
    j.constraint.reset();
    j.own = j.connected = nullptr;
  }
  // Both bodies must be in the world, and a joint from a body to itself is refused.
  bool ready = own && own->inWorld && (toWorld || (conn && conn->inWorld && conn != own));
  if (!ready) {
    if (j.inWorld) world_->removeConstraint(j.constraint.get());
    j.inWorld = false;
    // The first build of a body queues the waiting joints again; the flag prevents double entries.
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
  // Between two bodies that the solver does not move, the joint has nothing to do and is taken
  // out, but its constraint is kept for when one turns dynamic.
  bool acting = own->motion == Motion::Dynamic || (conn && conn->motion == Motion::Dynamic);
  if (acting && !j.inWorld) {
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
  // The twist axis in world space. A zero axis falls back to the object's right.
  Vector3 x = (r * cj.axis).normalized();
  if (x == Vector3::zero()) x = r * Vector3::right();
  Vector3 s = r * cj.swingAxis;
  // Removes the part of the swing axis that lies along the twist axis, so the frame's axes are at
  // right angles even if the given ones are not.
  Vector3 z = s - x * Vector3::Dot(s, x);
  if (z.sqrMagnitude() < 1e-8f) {
    // The swing axis was parallel to the twist axis, so another perpendicular is taken. World up
    // serves unless x itself is close to vertical, where the product would be nearly zero.
    z = Vector3::Cross(x, std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::right());
  }
  z = z.normalized();
  Vector3 y = Vector3::Cross(z, x);
  // The arguments run row by row, so x, y and z become the columns.
  btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  btTransform frame(basis, ToBt(t.TransformPoint(cj.anchor)));

  // The high limit is held at or above the low one, which keeps the span from going negative.
  float low = std::clamp(cj.lowTwistLimit, -180.0f, 180.0f);
  float high = std::clamp(cj.highTwistLimit, low, 180.0f);
  // Limits of -20 and 70 give a middle of 25 and a span of 45: this bone's frame is turned back by
  // 25 degrees, and a range of 45 either way then covers the original limits.
  float middle = 0.5f * (low + high) * Mathf::Deg2Rad;
  float span = 0.5f * (high - low) * Mathf::Deg2Rad;
  btTransform ownFrame = frame * btTransform(btQuaternion(btVector3(1, 0, 0), -middle));

  btRigidBody& second = *j.own->body;
  btRigidBody& first = j.connected ? *j.connected->body : btTypedConstraint::getFixedBody();
  // Both frames are taken from where the bodies are now, so the pose at this moment is the one the
  // limits are measured from.
  btTransform frameA = first.getCenterOfMassTransform().inverse() * frame;
  btTransform frameB = second.getCenterOfMassTransform().inverse() * ownFrame;
  auto rad = [](float deg) { return std::clamp(deg, 0.0f, 180.0f) * Mathf::Deg2Rad; };
  auto cone = std::make_unique<btConeTwistConstraint>(first, second, frameA, frameB);
  cone->setLimit(rad(cj.swing1Limit), rad(cj.swing2Limit), span);
  j.constraint = std::move(cone);
}

// ---- the step -----------------------------------------------------------------------------------

void BulletWorld::Migrate() {
  // An object re-parented into another scene (kept across loads) takes its components along.
  std::vector<Component*> movers;
  for (auto& b : bodies_)
    if (b->component->gameObject().scene() != scene_) movers.push_back(b->component);
  for (auto& c : colliders_)
    if (c->component->gameObject().scene() != scene_) movers.push_back(c->component);
  for (auto& j : joints_)
    if (j->component->gameObject().scene() != scene_) movers.push_back(j->component);
  // The list is gathered first because Leave reorders the very arrays that were searched.
  for (Component* c : movers) {
    BulletWorld& to = Of(c->gameObject());
    if (auto* rb = dynamic_cast<Rigidbody*>(c)) {
      Leave(*rb);
      to.Join(*rb);
    } else if (auto* col = dynamic_cast<Collider*>(c)) {
      Leave(*col);
      to.Join(*col);
    } else if (auto* j = dynamic_cast<CharacterJoint*>(c)) {
      Leave(*j);
      to.Join(*j);
    }
  }
}

// Compares the global settings with the copies last applied, so an unchanged frame costs two
// comparisons.
void BulletWorld::ApplyGlobals() {
  if (!(Physics::gravity == appliedGravity_)) {
    appliedGravity_ = Physics::gravity;
    world_->setGravity(ToBt(appliedGravity_));
    for (auto& b : bodies_) {
      ApplyGravity(*b);
      // A sleeping body would hang where it is and ignore the new gravity.
      if (b->inWorld) b->body->activate();
    }
  }
  uint64_t matrix = LayerMatrixVersion();
  if (matrix != appliedMatrix_) {
    appliedMatrix_ = matrix;
    for (auto& b : bodies_) {
      RefreshTag(*b);
      // Bullet makes the proxy anew, so its pairs pass through the filter again under the changed
      // layer rules.
      if (b->inWorld) world_->refreshBroadphaseProxy(b->body.get());
    }
    for (auto& c : colliders_) {
      if (!c->placed || !c->object) continue;
      RefreshTag(*c);
      if (c->objectInWorld) world_->refreshBroadphaseProxy(c->object.get());
    }
  }
}

// Carries transform changes into Bullet. Kinematic bodies go to their requested pose or follow
// their transform; a dynamic body is teleported when its transform no longer equals the pose last
// stored. Step passes false because the simulation refreshes the boxes of active bodies itself,
// while SyncTransforms passes true.
void BulletWorld::SyncBodies(bool updateAabbs) {
  for (auto& up : bodies_) {
    BodyRecord& b = *up;
    if (!b.inWorld) continue;
    Rigidbody& rb = *b.component;
    Transform& t = rb.transform();
    if (b.motion == Motion::Kinematic) {
      Vector3 p;
      Quaternion q;
      // A requested move goes to Bullet first; the transform itself is set in WriteBack, after the
      // step. A part that was not requested is filled in from the transform.
      if (rb.movePositionPending_ || rb.moveRotationPending_) {
        p = rb.movePositionPending_ ? rb.movePosition_ : t.position();
        q = rb.moveRotationPending_ ? rb.moveRotation_ : t.rotation();
      } else {
        // A kinematic body nothing can touch need not follow.
        if (b.children.empty() && b.riders.empty() && b.joints.empty()) continue;
        p = t.position();
        q = t.rotation();
      }
      if (p == b.lastPosition && q == b.lastRotation) continue;
      b.lastPosition = p;
      b.lastRotation = q;
      // Only the world pose is set and the interpolation pose left behind. Bullet works out a
      // kinematic body's velocity from the gap between the two, which lets it push other bodies,
      // and VelocityOf reads it later.
      b.body->setWorldTransform(ComPose(b, p, q));
      if (updateAabbs) world_->updateSingleAabb(b.body.get());
    } else if (t.position() != b.lastPosition || t.rotation() != b.lastRotation) {
      Teleport(b, updateAabbs);
    }
  }
}

// Finds colliders whose layer, scale or pose no longer matches what was placed. A new scale needs
// a new shape and so a rebuild; a standalone object that only moved just gets its new pose.
void BulletWorld::SyncColliders(bool updateAabbs) {
  for (size_t i = 0; i < colliders_.size(); ++i) {
    ColliderRecord& c = *colliders_[i];
    if (!c.placed) continue;
    Collider& col = *c.component;
    Transform& t = col.transform();
    int layer = LayerOf(col.gameObject());
    if (layer != c.layer || !(t.lossyScale() == c.scale)) {
      if (c.body && !c.object && layer != c.layer && t.lossyScale() == c.scale) {
        c.layer = layer;  // a part changing layer: only the body's pairing changes
        RefreshTag(*c.body);
        if (c.body->inWorld) world_->refreshBroadphaseProxy(c.body->body.get());
        continue;
      }
      Rebuild(c);
      continue;
    }
    if (c.object) {
      if (!c.objectInWorld) continue;
      Vector3 p = t.position();
      Quaternion q = t.rotation();
      if (p == c.position && q == c.rotation) continue;
      PoseObject(c, p, q);
      // Static objects are refreshed even when the caller passes false, because the world is told
      // not to update the boxes of objects that are not active.
      if (updateAabbs || c.tag.motion == Motion::Static) world_->updateSingleAabb(c.object.get());
    } else if (c.body && &t != &c.body->component->transform()) {
      // A part on a child object: rebuild the body's shape when the child moved within it.
      Transform& bt = c.body->component->transform();
      // Measured relative to the body, so a child carried along by a moving body causes no
      // rebuild.
      Quaternion inv = Quaternion::Inverse(bt.rotation());
      Vector3 rp = inv * (t.position() - bt.position());
      Quaternion rq = inv * t.rotation();
      // The limits absorb rounding: 1e-8 is a squared distance, so 0.1 mm. The absolute value is
      // needed because q and -q are the same rotation.
      if ((rp - c.relPosition).sqrMagnitude() > 1e-8f || std::fabs(Quaternion::Dot(rq, c.relRotation)) < 1.0f - 1e-7f)
        Invalidate(*c.body);
    }
  }
}

// The first flush builds what was queued so that there is something to sync. The second rebuilds
// what the sync itself found changed, such as a new scale.
void BulletWorld::SyncTransforms() {
  Flush();
  SyncBodies(true);
  SyncColliders(true);
  Flush();
}

// Saves what the step will overwrite: the velocity for collision events, the centre as the start
// of the path in ClampContinuous, and whether the body was awake for WriteBack.
void BulletWorld::BeforeStep() {
  for (auto& up : bodies_) {
    BodyRecord& b = *up;
    if (!b.inWorld) continue;
    b.preVelocity = FromBt(b.body->getLinearVelocity());
    b.wasActive = b.motion == Motion::Dynamic && b.body->isActive();
    b.preCentre = b.body->getCenterOfMassPosition();
  }
}

void BulletWorld::Step(float dt) {
  // Written this way round so that NaN is refused along with zero and negative steps.
  if (!(dt > 0)) return;
  if (dt != lastStep_) {
    lastStep_ = dt;
    for (auto& b : bodies_) ApplyDamping(*b);
  }
  // The order matters from here on. Components of other scenes go first, then queued changes and
  // moved transforms enter Bullet. After the simulation fast bodies are pulled back before their
  // poses are written out, and events go last because handlers may change anything in the scene.
  Migrate();
  ApplyGlobals();
  Flush();
  SyncBodies(false);
  SyncColliders(false);
  Flush();
  BeforeStep();
  // Zero substeps makes Bullet take one step of exactly dt instead of cutting time into its own
  // fixed steps.
  world_->stepSimulation(dt, 0, dt);
  ClampContinuous();
  WriteBack();
  FindTouches();
  Compare();
  Deliver();
}

void BulletWorld::ClampContinuous() {
  // A fast body is put back where its path (from its centre) first met a surface, less its own
  // depth along the path, so that the next step finds the contact instead of a tunnel. Its
  // broadphase box already spans the step's motion, so the surfaces to try are its pairs.
  bool any = false;
  for (auto& up : bodies_) {
    BodyRecord& b = *up;
    b.ccdFast = false;
    if (!b.wasActive || b.component->detection_ != CollisionDetectionMode::Continuous || b.children.empty()) continue;
    // A fraction of 1 stands for a clear path; the pairs below can only lower it.
    b.ccdHit = 1;
    b.ccdFast = (b.body->getCenterOfMassPosition() - b.preCentre).length() > b.ccdThreshold;
    any = any || b.ccdFast;
  }
  if (!any) return;
  btBroadphasePairArray& pairs = broadphase_->getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const btCollisionObject* o[2] = {static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject),
                                     static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject)};
    // Each pair is tried both ways, as either body may be the fast one. Standalone colliders have
    // no body to pull back, and triggers do not stop anything.
    for (int side = 0; side < 2; ++side) {
      const WorldObject* self = TagOf(o[side]);
      const WorldObject* other = TagOf(o[1 - side]);
      if (!self || !other || self->collider || !self->body || !self->body->ccdFast || other->trigger || !other->hasShape) continue;
      BodyRecord& b = *self->body;
      auto* target = const_cast<btCollisionObject*>(o[1 - side]);
      // The other object is taken at its pose after the step, and the path is that of the centre
      // of mass alone; the shape's depth is allowed for further down.
      Entry hit = SegmentEntry(target->getCollisionShape(), target->getWorldTransform(), b.preCentre, b.body->getCenterOfMassPosition(), target);
      if (hit.fraction < b.ccdHit) {
        b.ccdHit = hit.fraction;
        b.ccdNormal = hit.normal;
      }
    }
  }
  // Back along the path until the shape's side that faces the surface just touches it there.
  for (auto& up : bodies_) {
    BodyRecord& b = *up;
    if (!b.ccdFast || b.ccdHit >= 1) continue;
    btVector3 from = b.preCentre;
    btVector3 d = b.body->getCenterOfMassPosition() - from;
    float len = d.length();
    // The length cannot be zero here, since ccdFast requires more than a threshold of at least 1
    // cm.
    btVector3 dir = d / len;
    btTransform w = b.body->getWorldTransform();
    // Looks from the centre against the surface normal, in the body's own axes, for how far the
    // shape sticks out towards the surface.
    float reach = Reach(b.body->getCollisionShape(), w.getBasis().transpose() * -b.ccdNormal);
    // On a slanting path the body must back off further. With a reach of 0.1, a head-on hit after
    // 0.6 m leaves the centre at 0.5 m; at a closing value of 0.5 it backs off 0.2 and stops at
    // 0.4 m. The lower bound keeps a grazing path from dividing by zero.
    float closing = std::max(1e-3f, -dir.dot(b.ccdNormal));
    float travelled = len * b.ccdHit;
    if (travelled * closing <= reach) continue;  // touching already at the start: the solver has it
    w.setOrigin(from + dir * (travelled - reach / closing));
    // Only the pose changes. The body keeps its velocity, so it still runs into the surface on the
    // next step and the solver answers there.
    b.body->setWorldTransform(w);
    b.body->setInterpolationWorldTransform(w);
    world_->updateSingleAabb(b.body.get());
  }
}

void BulletWorld::WriteBack() {
  auto& list = dynamicScratch_;
  list.clear();
  for (auto& up : bodies_) {
    BodyRecord& b = *up;
    // A body that fell asleep during this step is included, so its final pose reaches the
    // transform.
    if (b.inWorld && b.motion == Motion::Dynamic && (b.wasActive || b.body->isActive())) {
      b.depth = Depth(b.component->transform());
      list.push_back(&b);
    }
  }
  // Parents first, so a body below another moving body lands where the step put it.
  auto byDepth = [](const BodyRecord* a, const BodyRecord* b) { return a->depth < b->depth; };
  // The list usually keeps its order between steps, so the check saves most sorts; the stable sort
  // keeps the order of equal depths.
  if (!std::is_sorted(list.begin(), list.end(), byDepth)) std::stable_sort(list.begin(), list.end(), byDepth);
  for (BodyRecord* b : list) {
    const btTransform& w = b->body->getWorldTransform();
    Quaternion q = FromBt(w.getRotation());
    // Takes the centre of mass offset off again, the reverse of what Build and ComPose add.
    b->component->transform().SetPositionAndRotation(FromBt(w.getOrigin()) - q * b->comOffset, q);
  }
  // A second pass, because moving a parent also moves the children. What the transform reports is
  // stored, since SyncBodies compares exactly and would take a rounding difference for a move by
  // the game.
  for (BodyRecord* b : list) {
    Transform& t = b->component->transform();
    b->lastPosition = t.position();
    b->lastRotation = t.rotation();
  }
  // SyncBodies already moved the kinematic body in Bullet for this step; now its transform catches
  // up and the request is cleared.
  for (auto& up : bodies_) {
    BodyRecord& b = *up;
    Rigidbody& rb = *b.component;
    if (!rb.movePositionPending_ && !rb.moveRotationPending_) continue;
    Transform& t = rb.transform();
    if (rb.movePositionPending_) t.SetPosition(rb.movePosition_);
    if (rb.moveRotationPending_) t.SetRotation(rb.moveRotation_);
    rb.movePositionPending_ = rb.moveRotationPending_ = false;
    b.lastPosition = t.position();
    b.lastRotation = t.rotation();
  }
}

// ---- contacts and events ------------------------------------------------------------------------

void BulletWorld::FindTouches() {
  // Boils Bullet's contact points down to one Touch for each pair of colliders. Two compounds
  // share a manifold, so the points of one manifold can belong to several pairs.
  touches_.clear();
  int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    Touch* last = nullptr;
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      ColliderRecord* a = ColliderOf(o0, pt.m_index0);
      ColliderRecord* b = ColliderOf(o1, pt.m_index1);
      if (!a || !b || a == b) continue;
      bool trigger = a->trigger || b->trigger;
      // Solid pairs count up to 5 mm apart, so a resting body that hovers slightly does not
      // flicker between enter and exit. A trigger has to be reached.
      if (pt.getDistance() > (trigger ? 0.0f : kTouchSlop)) continue;
      // The lower serial comes first, whichever order Bullet used, so a pair has the same key from
      // step to step.
      bool swap = a->serial > b->serial;
      ColliderRecord* lo = swap ? b : a;
      ColliderRecord* hi = swap ? a : b;
      if (!last || last->a != lo || last->b != hi) {
        last = nullptr;
        for (size_t t = touches_.size(); t-- > 0 && !last;)  // this manifold's touches are at the end
          if (touches_[t].a == lo && touches_[t].b == hi) last = &touches_[t];
        if (!last) {
          Touch& t = touches_.emplace_back();
          t.lo = lo->serial;
          t.hi = hi->serial;
          t.loId = lo->id;
          t.hiId = hi->id;
          t.a = lo;
          t.b = hi;
          t.trigger = trigger;
          last = &t;
        }
      }
      // Keeps the first four points for a pair, the room a Touch is used for here; triggers keep
      // none.
      if (!trigger && last->count < 4) {
        // Turned so that it points from the higher serial towards the lower. Compare flips it for
        // the other side, so each receiver gets a normal pointing at itself.
        btVector3 n = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
        btVector3 p = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
        last->contacts[last->count++] = {FromBt(p), FromBt(n), pt.getDistance()};
      }
    }
  }
  // Both serials in one number, the lower one in the upper half, so sorting goes by the first
  // collider and then the second. Compare relies on this order.
  auto key = [](const Touch& t) { return (uint64_t(t.lo) << 32) | t.hi; };
  std::sort(touches_.begin(), touches_.end(), [&](const Touch& x, const Touch& y) { return key(x) < key(y); });
  // The same pair can come from more than one manifold. After sorting, the copies lie side by side
  // and one is kept.
  touches_.erase(std::unique(touches_.begin(), touches_.end(), [&](const Touch& x, const Touch& y) { return key(x) == key(y); }),
                 touches_.end());
}

// By the time events are made the solver has already changed a dynamic body's velocity, so the one
// saved before the step is given. A static collider has none, and a controller reports its last
// move.
Vector3 BulletWorld::VelocityOf(const ColliderRecord& c) const {
  if (c.controller) return c.controller->velocity_;
  if (!c.body) return Vector3::zero();
  return c.body->motion == Motion::Dynamic ? c.body->preVelocity : FromBt(c.body->body->getLinearVelocity());
}

// Merges the previous and current touch lists, both sorted by key, to find what began and what
// ended. If the last step had pairs 1 and 2 and this one has 2 and 3, pair 1 exits, pair 2 is
// silent and pair 3 enters.
void BulletWorld::Compare() {
  events_.clear();
  auto key = [](const Touch& t) { return (uint64_t(t.lo) << 32) | t.hi; };
  // The same incarnation of a collider: one that left and came back has a new serial.
  auto stillHere = [&](ObjectId id, uint32_t serial) {
    auto* c = Live<Collider>(id);
    return c && c->slot_.world == serial_ && c->slot_.record && c->slot_.record->serial == serial;
  };
  auto emit = [&](const Touch& t, bool enter) {
    EventKind kind = t.trigger ? (enter ? EventKind::TriggerEnter : EventKind::TriggerExit)
                               : (enter ? EventKind::CollisionEnter : EventKind::CollisionExit);
    Vector3 va, vb;
    // Speeds are looked up only for a solid enter. For an exit the record pointers of the old
    // touch have been cleared and must not be followed.
    if (enter && !t.trigger) {
      va = VelocityOf(*t.a);
      vb = VelocityOf(*t.b);
    }
    for (int side = 0; side < 2; ++side) {
      Event& e = events_.emplace_back();
      e.kind = kind;
      e.self = side == 0 ? t.loId : t.hiId;
      e.other = side == 0 ? t.hiId : t.loId;
      // The other's velocity less the receiver's own, so the two events of a pair carry opposite
      // values.
      e.relativeVelocity = side == 0 ? vb - va : va - vb;
      if (enter) {
        e.count = t.count;
        for (int k = 0; k < t.count; ++k) {
          e.contacts[k] = t.contacts[k];
          if (side == 1) e.contacts[k].normal = -e.contacts[k].normal;
        }
      }
    }
  };
  size_t i = 0, k = 0;
  while (i < previous_.size() || k < touches_.size()) {
    if (k == touches_.size() || (i < previous_.size() && key(previous_[i]) < key(touches_[k]))) {
      const Touch& gone = previous_[i++];
      // No exit is sent when either collider has left this world since, or has left and joined
      // again.
      if (stillHere(gone.loId, gone.lo) && stillHere(gone.hiId, gone.hi)) emit(gone, false);
    } else if (i == previous_.size() || key(touches_[k]) < key(previous_[i])) {
      emit(touches_[k++], true);
    } else {
      ++i;
      ++k;
    }
  }
  // The current list becomes the one to compare with next time, and the old one's storage is
  // reused by FindTouches.
  previous_.swap(touches_);
  for (Touch& t : previous_) t.a = t.b = nullptr;  // records may go before the next step
}

void BulletWorld::Deliver() {
  if (events_.empty()) return;
  std::vector<Event> events;
  events.swap(events_);  // a handler may run a query, never a step; keep the list to ourselves
  for (const Event& e : events) {
    // Looked up for each event, because a handler for an earlier one may have destroyed either
    // collider.
    Collider* self = Live<Collider>(e.self);
    Collider* other = Live<Collider>(e.other);
    if (!self || !other) continue;
    Collision collision;
    bool contact = e.kind == EventKind::CollisionEnter || e.kind == EventKind::CollisionExit;
    if (contact) {
      collision.collider = other;
      collision.rigidbody = other->attachedRigidbody();
      collision.gameObject = &other->gameObject();
      collision.transform = &other->transform();
      collision.relativeVelocity = e.relativeVelocity;
      for (int k = 0; k < e.count; ++k)
        collision.contacts.push_back({e.contacts[k].point, e.contacts[k].normal, e.contacts[k].distance, self, other});
    }
    GameObject* first = &self->gameObject();
    Rigidbody* body = self->attachedRigidbody();
    // The collider's own object hears first and then the object of the body it belongs to, unless
    // they are the same.
    GameObject* second = body && &body->gameObject() != first ? &body->gameObject() : nullptr;
    const char* hook = e.kind == EventKind::TriggerEnter ? "OnTriggerEnter"
                       : e.kind == EventKind::TriggerExit ? "OnTriggerExit"
                       : e.kind == EventKind::CollisionEnter ? "OnCollisionEnter" : "OnCollisionExit";
    for (GameObject* g : {first, second}) {
      if (!g || !g->activeInHierarchy()) continue;
      ObjectId gid = g->id();
      // Both conditions are checked again after each call, since a handler may destroy the object
      // or change its list of components.
      for (size_t n = 0; ObjectRegistry::Find(gid) && n < g->components().size(); ++n) {
        Component* c = g->components()[n].get();
        if (!c->isActiveAndEnabled()) continue;
        // A handler that throws is logged, and the remaining components and events still get their
        // turn.
        try {
          switch (e.kind) {
            case EventKind::TriggerEnter: c->OnTriggerEnter(*other); break;
            case EventKind::TriggerExit: c->OnTriggerExit(*other); break;
            case EventKind::CollisionEnter: c->OnCollisionEnter(collision); break;
            case EventKind::CollisionExit: c->OnCollisionExit(collision); break;
          }
        } catch (const std::exception& ex) {
          Log::Error(std::string(c->TypeName()) + "." + hook + " on '" + g->name + "': " + ex.what());
        } catch (...) {
          Log::Error(std::string(c->TypeName()) + "." + hook + " on '" + g->name + "' failed");
        }
      }
    }
  }
}

// The full rule for whether two tagged objects are paired, used by the broadphase filter. It gives
// the same answer whichever object comes first.
bool BulletWorld::MayTouch(const WorldObject& a, const WorldObject& b) {
  if (!a.hasShape || !b.hasShape) return false;
  // The null test matters: two standalone colliders both have no body and would otherwise count as
  // the same one.
  if (a.body && a.body == b.body) return false;  // a body's own triggers
  if (!(a.layers & b.collidesWith) || !(b.layers & a.collidesWith)) return false;
  // A controller does not bump into the solid parts it carries; a trigger it carries (a blast
  // stuck in an enemy) still reaches it.
  const bool solid = !a.trigger && !b.trigger;
  if (solid && a.controller && b.transform && b.transform->IsChildOf(*a.transform)) return false;
  if (solid && b.controller && a.transform && a.transform->IsChildOf(*b.transform)) return false;
  // A trigger pairs with anything as long as one of the two can move.
  if (a.trigger || b.trigger) return a.motion != Motion::Static || b.motion != Motion::Static;
  // Solid pairs need a dynamic side, since Bullet's solver can push nothing else. Controllers
  // count as kinematic, so walls and floors stop them in Move and not here.
  return a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
}

// ---- queries ------------------------------------------------------------------------------------

bool BulletWorld::Raycast(Vector3 from, Vector3 dir, float maxDistance, int mask, bool triggers, RaycastHit* hit) {
  // Flush brings in queued objects but does not read moved transforms; those are seen after the
  // next step or SyncTransforms.
  Flush();
  float len = std::min(maxDistance, kMaxRay);
  btVector3 a = ToBt(from), z = ToBt(from + dir * len);
  RayCallback cb({uint32_t(mask), triggers});
  world_->rayTest(a, z, cb);
  if (!cb.hit) return false;
  if (hit) {
    // Point and distance agree only if `dir` has length 1. With a length of 50 and a hit at
    // fraction 0.2, the distance is 10.
    hit->point = from + dir * (len * cb.m_closestHitFraction);
    hit->normal = FromBt(cb.normal).normalized();
    hit->distance = len * cb.m_closestHitFraction;
    hit->collider = cb.hit->component;
  }
  return true;
}

// Adds the hits to `out` in the order Bullet reports them, without clearing or sorting it.
void BulletWorld::RaycastAll(Vector3 from, Vector3 dir, float maxDistance, int mask, bool triggers, std::vector<RaycastHit>& out) {
  Flush();
  float len = std::min(maxDistance, kMaxRay);
  std::vector<std::pair<float, std::pair<btVector3, ColliderRecord*>>> all;
  RayCallback cb({uint32_t(mask), triggers});
  cb.all = &all;
  world_->rayTest(ToBt(from), ToBt(from + dir * len), cb);
  for (auto& [fraction, rest] : all) {
    RaycastHit h;
    h.distance = len * fraction;
    h.point = from + dir * h.distance;
    h.normal = FromBt(rest.first).normalized();
    h.collider = rest.second->component;
    out.push_back(h);
  }
}

bool BulletWorld::SphereCast(Vector3 from, float radius, Vector3 dir, float maxDistance, int mask, bool triggers, RaycastHit* hit) {
  Flush();
  float len = std::min(maxDistance, kMaxRay);
  // A radius of zero or less becomes a tiny ball, so the sweep still has a shape to move.
  btSphereShape ball(std::max(radius, 1e-4f));
  btTransform a(btQuaternion::getIdentity(), ToBt(from)), z(btQuaternion::getIdentity(), ToBt(from + dir * len));
  SweepCallback cb(a.getOrigin(), z.getOrigin(), {uint32_t(mask), triggers});
  world_->convexSweepTest(&ball, a, z, cb, 0.0f);
  if (!cb.hasHit() || !cb.hit) return false;
  if (hit) {
    hit->point = FromBt(cb.m_hitPointWorld);
    hit->normal = FromBt(cb.m_hitNormalWorld).normalized();
    // This is how far the ball's centre travelled, not the distance to the point of contact.
    hit->distance = len * cb.m_closestHitFraction;
    hit->collider = cb.hit->component;
  }
  return true;
}

void BulletWorld::OverlapSphere(Vector3 centre, float radius, int mask, bool triggers, std::vector<std::pair<uint32_t, Collider*>>& out) {
  Flush();
  btSphereShape ball(std::max(radius, 1e-4f));
  // The probe lives on the stack and does not join the world; contactTest needs only its shape and
  // pose. Results are added to `out`, one per contact point.
  btCollisionObject probe;
  probe.setCollisionShape(&ball);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  OverlapCallback cb({uint32_t(mask), triggers}, &probe, &out);
  world_->contactTest(&probe, cb);
}

// ---- character controllers ----------------------------------------------------------------------

CollisionFlags BulletWorld::Move(ColliderRecord& r, Vector3 motion) {
  Flush();
  CharacterController& cc = *r.controller;
  Transform& t = cc.transform();
  // A controller with no shape or not in the world stays put, as does one given a NaN or infinite
  // motion.
  if (!r.placed || !r.objectInWorld || !motion.IsFinite()) return CollisionFlags::None;
  const btCapsuleShape& capsule = static_cast<const btCapsuleShape&>(*r.shape);
  // The swept capsule is wider than the real one by the skin, which makes sweeps stop that far
  // short of surfaces. Getting out of overlaps below uses the real capsule.
  float skin = std::max(0.0f, cc.skinWidth);
  btCapsuleShape swept(capsule.getRadius() + skin, 2 * capsule.getHalfHeight());
  // Sweeps work on the capsule's centre; the offset is taken off again when the transform is set.
  Vector3 offset = t.rotation() * Vector3::Scale(cc.center(), r.scale);
  Vector3 start = t.position() + offset;
  Vector3 pos = start;
  uint32_t collides = LayerCollisionRow(r.layer);
  btCollisionObject& object = *r.object;

  // Out of anything it was pushed into (a kinematic body, a spawn point inside the ground).
  for (int i = 0; i < 4; ++i) {
    // Each round removes the deepest overlap found at the current position. Leaving one surface
    // may push into another, hence up to four rounds, ending early once less than 0.1 mm is left.
    object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
    RecoverCallback cb(&r.tag, &object, collides);
    world_->contactTest(&object, cb);
    if (cb.deepest >= -1e-4f) break;
    pos += FromBt(cb.normal) * (-cb.deepest + 1e-4f);
  }

  struct Hit {
    bool hit = false;
    float fraction = 1;  // safe fraction of the motion
    Vector3 normal;
  };
  auto sweep = [&](Vector3 from, Vector3 delta) {
    Hit h;
    float len = delta.magnitude();
    if (len < 1e-7f) return h;
    btTransform a(btQuaternion::getIdentity(), ToBt(from)), z(btQuaternion::getIdentity(), ToBt(from + delta));
    // The query filter is empty because it is not consulted once `self` is set below.
    SweepCallback cb(a.getOrigin(), z.getOrigin(), {0, false});
    cb.self = &r.tag;
    cb.selfCollides = collides;
    cb.direction = ToBt(delta / len);
    cb.blockingOnly = true;
    world_->convexSweepTest(&swept, a, z, cb, 0.0f);
    if (cb.hasHit()) {
      h.hit = true;
      // Stops 0.1 mm before the hit so that the next sweep does not start in contact. For a sweep
      // of 0.5 m that takes 0.0002 off the fraction.
      h.fraction = std::max(0.0f, cb.m_closestHitFraction - 1e-4f / len);
      h.normal = FromBt(cb.m_hitNormalWorld).normalized();
    }
    return h;
  };

  CollisionFlags flags = CollisionFlags::None;
  // A shorter motion is ignored, but a push out of an overlap found above still moves the
  // controller.
  if (motion.magnitude() >= cc.minMoveDistance) {
    // A surface is walkable when its normal's y is at least this cosine: a limit of 45 degrees
    // gives about 0.707.
    float cosSlope = std::cos(std::clamp(cc.slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
    Vector3 flat{motion.x, 0, motion.z};
    bool walking = flat.sqrMagnitude() > 1e-12f;
    float stepUp = walking ? std::max(0.0f, cc.stepOffset) : 0.0f;

    // Up by the step height (and any upward motion), across with sliding, then down again.
    float upWanted = stepUp + std::max(motion.y, 0.0f);
    float upDone = 0;
    if (upWanted > 0) {
      // The lift lets the sweep across pass over low steps. Hitting something is reported as Above
      // only when the caller asked to go up, not for the step lift alone.
      Hit h = sweep(pos, Vector3::up() * upWanted);
      upDone = upWanted * h.fraction;
      pos += Vector3::up() * upDone;
      if (h.hit && motion.y > 0) flags |= CollisionFlags::Above;
    }
    Vector3 remaining = flat;
    // Each round goes as far as it can and turns the rest of the motion along the surface it met.
    // Four rounds are the limit, which bounds the work in a corner.
    for (int i = 0; i < 4 && remaining.sqrMagnitude() > 1e-12f; ++i) {
      Hit h = sweep(pos, remaining);
      if (!h.hit) {
        pos += remaining;
        break;
      }
      pos += remaining * h.fraction;
      Vector3 n = h.normal;
      if (n.y < cosSlope) {
        flags |= n.y < -0.5f ? CollisionFlags::Above : CollisionFlags::Sides;
        // With its y part removed the normal acts like a vertical wall, so sliding along a steep
        // slope cannot carry the controller upwards.
        if (n.y > 0) n = Vector3{n.x, 0, n.z}.normalized();  // too steep to climb: a wall
      }
      Vector3 rest = remaining * (1 - h.fraction);
      // Removes the part that runs into the surface. On a walkable slope the normal keeps its y,
      // so the rest of the motion follows the slope uphill.
      rest -= n * Vector3::Dot(rest, n);
      // Once sliding would lead back against the wanted direction the move ends, which stops
      // jitter between two walls.
      if (Vector3::Dot(rest, flat) <= 0) break;
      remaining = rest;
    }
    // Undoes the step lift and adds any fall. A lift of 0.3 with a motion of -0.1 goes down 0.4.
    // When rising 0.2 while walking, the lift is 0.5 and 0.3 comes off again, leaving 0.2.
    float downWanted = std::min(upDone, stepUp) + std::max(-motion.y, 0.0f);
    if (downWanted > 0) {
      Hit h = sweep(pos, Vector3::down() * downWanted);
      pos += Vector3::down() * (downWanted * h.fraction);
      if (h.hit && h.normal.y > 0) flags |= CollisionFlags::Below;
    }
  }

  t.SetPosition(pos - offset);
  // The Bullet object and its box follow at once, so queries and other controllers in the same
  // frame meet this one at its new place.
  PoseObject(r, t.position(), t.rotation());
  world_->updateSingleAabb(&object);
  cc.flags_ = flags;
  float dt = Runtime::HasCurrent() ? Time::deltaTime() : 0.0f;
  // Taken from the distance really covered, including the push out of overlaps, so walking into a
  // wall gives a lower speed than asked for. Without a current Runtime there is no frame time and
  // the velocity is zero.
  cc.velocity_ = dt > 0 ? (pos - start) / dt : Vector3::zero();
  return flags;
}

}  // namespace wb
