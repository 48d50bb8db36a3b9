#pragma once
// What the parts of BulletWorld share: tuning constants, the tag lookup, the pair filter and the
// query callbacks. Only the Bullet*.cpp sources include it.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/LayeredBroadphase.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace wb::bullet_internal {

inline constexpr float kTouchSlop = 0.005f;   // a solid pair within this gap still counts as touching (m)
inline constexpr float kMinHalfExtent = 1e-4f;
inline constexpr float kEmpty = 1e-5f;        // shapes smaller than this (a zero scale) leave the world
inline constexpr float kSleepLinear = 0.2f;   // m/s
inline constexpr float kSleepAngular = 0.3f;  // rad/s
inline constexpr float kMaxRay = 10000.0f;
inline constexpr float kMoveSlack = 0.1f;  // a controller's look-up reaches this far beyond its move (m)

inline WorldObject* TagOf(const btCollisionObject* o) { return o ? static_cast<WorldObject*>(o->getUserPointer()) : nullptr; }

template <class T>
inline T* Live(ObjectId id) {
  return dynamic_cast<T*>(ObjectRegistry::Find(id));
}

inline Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

inline int LayerOf(const GameObject& g) { return g.layer >= 0 && g.layer < 32 ? g.layer : 0; }

inline int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

// Bullet keeps one friction per object; the parts of a compound may differ, and two surfaces
// average their values, so each new contact takes its values from the two colliders. Every
// contact also resists rolling and spinning a little: a capsule or ball rolling without slip
// loses no energy, and a ragdoll's limbs would rock on the ground for ever.
inline constexpr float kRollingResistance = 0.01f;  // metres of lever, times the contact's push
inline bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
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
// mask: the layers it collides with) so the pair filter can turn away most pairs without looking
// at the objects. The broadphase also sorts proxies into its trees by them: whoever changes them
// on a proxy in the world remakes it (refreshBroadphaseProxy) afterwards.
inline void CopyLayersToProxy(btCollisionObject* o, const WorldObject& t) {
  if (btBroadphaseProxy* p = o ? o->getBroadphaseHandle() : nullptr) {
    p->m_collisionFilterGroup = int(t.layers);
    p->m_collisionFilterMask = int(t.collidesWith);
  }
}

// Queries of the layers in `mask` look only at the broadphase trees of those layers.
class QueryLayers {
 public:
  QueryLayers(LayeredBroadphase& b, uint32_t mask) : broadphase_(b), before_(b.queryLayers) { b.queryLayers = mask; }
  ~QueryLayers() { broadphase_.queryLayers = before_; }
  QueryLayers(const QueryLayers&) = delete;
  QueryLayers& operator=(const QueryLayers&) = delete;

 private:
  LayeredBroadphase& broadphase_;
  uint32_t before_;
};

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
  bool Accept(const btCollisionObject* o) const {
    const WorldObject* t = TagOf(o);
    return t && t->hasShape && (triggers || !t->trigger) && (t->layers & mask);
  }
  bool AcceptPart(const ColliderRecord* c) const {
    return c && ((mask >> c->layer) & 1u) && (triggers || !c->trigger);
  }
};

// What may stop a walking controller: solid objects that do not move under physics, of layers
// it collides with, and not carried by it.
inline bool BlocksController(const WorldObject& self, uint32_t collides, const btCollisionObject* o) {
  const WorldObject* t = TagOf(o);
  if (!t || t == &self || !t->hasShape || t->trigger || t->motion == Motion::Dynamic) return false;
  if (!(t->layers & collides)) return false;
  return !(t->transform && t->transform->IsChildOf(*self.transform));
}

// The objects that may stop a controller, gathered from the broadphase.
struct NearCallback final : btBroadphaseAabbCallback {
  const WorldObject& self;
  uint32_t collides;
  std::vector<btCollisionObject*>& out;
  NearCallback(const WorldObject& s, uint32_t c, std::vector<btCollisionObject*>& o) : self(s), collides(c), out(o) {}
  bool process(const btBroadphaseProxy* p) override {
    auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
    if (BlocksController(self, collides, o)) out.push_back(o);
    return true;
  }
};

inline int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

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
    return self ? BlocksController(*self, selfCollides, o) : filter.Accept(o);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    ColliderRecord* c = BulletWorld::ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
    if (!c || (self ? (c->trigger || !((selfCollides >> c->layer) & 1u)) : !filter.AcceptPart(c))) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (blockingOnly && n.dot(direction) >= -1e-6f) return m_closestHitFraction;
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    hit = c;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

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
  float deepest = 0;
  btVector3 normal{0, 1, 0};
  RecoverCallback(const WorldObject* s, const btCollisionObject* o, uint32_t collides) : self(s), object(o), selfCollides(collides) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    return BlocksController(*self, selfCollides, static_cast<const btCollisionObject*>(p->m_clientObject));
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

inline float RaySphere(const btVector3& p, const btVector3& d, float r) {
  float b = p.dot(d), c = p.dot(p) - r * r;
  if (c <= 0 || b >= 0) return 1;
  float a = d.dot(d), disc = b * b - a * c;
  if (disc < 0) return 1;
  return std::min(1.0f, (-b - std::sqrt(disc)) / a);
}

inline Entry SegmentEntry(const btCollisionShape* shape, const btTransform& world, const btVector3& from, const btVector3& to,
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
      if ((p - axis * std::clamp(p[k], -h, h)).length2() <= r * r) return e;
      float top = RaySphere(p - axis * h, d, r), bottom = RaySphere(p + axis * h, d, r);
      e.fraction = std::min(top, bottom);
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
      n = side ? hit - axis * hit[k] : hit - axis * (top <= bottom ? h : -h);
      break;
    }
    case BOX_SHAPE_PROXYTYPE: {
      btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      float lo = 0, hi = 1;
      int face = -1;
      bool inside = true;
      for (int i = 0; i < 3; ++i) {
        inside = inside && std::fabs(p[i]) <= half[i];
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
  if (e.fraction < 1 && n.length2() > 1e-12f) e.normal = (world.getBasis() * n).normalized();
  return e;
}

// How far a shape reaches from its origin along a direction in its own axes.
inline float Reach(const btCollisionShape* shape, const btVector3& dir) {
  if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    auto* compound = static_cast<const btCompoundShape*>(shape);
    float best = 0;
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      const btTransform& t = compound->getChildTransform(i);
      best = std::max(best, t.getOrigin().dot(dir) + Reach(compound->getChildShape(i), t.getBasis().transpose() * dir));
    }
    return best;
  }
  if (!shape->isConvex()) return 0;
  return static_cast<const btConvexShape*>(shape)->localGetSupportingVertex(dir).dot(dir);
}

// Semi-implicit Euler lands a ballistic body about one step early (2 % of the range of a
// 6 m/s arrow). A body that touches nothing drifts instead with its mean velocity over the
// step, (v before + v after) / 2 for a constant force, so free flight follows the exact
// parabola and the trajectory preview can use the exact curve at any step length. Bodies in
// contact keep Bullet's integration, which the contact solver expects.
//
inline btTransform ObjectPose(const ColliderRecord& c, Vector3 p, Quaternion q) {
  Vector3 centre = p + q * Vector3::Scale(c.desc.center, c.scale);
  return btTransform(c.controller ? btQuaternion::getIdentity() : ToBt(q), ToBt(centre));
}

inline btTransform ComPose(const BodyRecord& b, Vector3 p, Quaternion q) {
  return btTransform(ToBt(q), ToBt(p + q * b.comOffset));
}

}  // namespace wb::bullet_internal
