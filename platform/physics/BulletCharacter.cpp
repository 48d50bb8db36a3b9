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

// ---- character controllers ----------------------------------------------------------------------

CollisionFlags BulletWorld::Move(ColliderRecord& r, Vector3 motion) {
  Flush();
  CharacterController& cc = *r.controller;
  Transform& t = cc.transform();
  if (!r.placed || !r.objectInWorld || !motion.IsFinite()) return CollisionFlags::None;
  const btCapsuleShape& capsule = static_cast<const btCapsuleShape&>(*r.shape);
  float skin = std::max(0.0f, cc.skinWidth);
  btCapsuleShape swept(capsule.getRadius() + skin, 2 * capsule.getHalfHeight());
  Vector3 offset = t.rotation() * Vector3::Scale(cc.center(), r.scale);
  Vector3 start = t.position() + offset;
  Vector3 pos = start;
  uint32_t collides = LayerCollisionRow(r.layer);
  btCollisionObject& object = *r.object;
  QueryLayers only(*broadphase_, collides);

  // Everything the move may meet, from one look-up of the broadphase: the capsule's box grown by
  // all the move can reach (the step up, the slide, the step down) and some slack for being
  // pushed out of what it stands in. Every test below runs against this short list.
  const float reach = motion.magnitude() + std::max(0.0f, cc.stepOffset) + kMoveSlack;
  std::vector<btCollisionObject*>& near = nearScratch_;
  auto gather = [&](Vector3 at) {
    near.clear();
    btVector3 lo, hi;
    swept.getAabb(btTransform(btQuaternion::getIdentity(), ToBt(at)), lo, hi);
    btVector3 grow(reach, reach, reach);
    NearCallback cb(r.tag, collides, near);
    broadphase_->aabbTest(lo - grow, hi + grow, cb);
  };
  // A sweep tries only what its box meets, as Bullet's own sweep does: a wall the capsule was
  // just stopped short of stays out of a slide along it. Being pushed out looks a little wider.
  auto mayTouch = [](const btCollisionObject* o, btVector3 lo, btVector3 hi, float slack) {
    const btBroadphaseProxy* p = o->getBroadphaseHandle();
    btVector3 grow(slack, slack, slack);
    return p && TestAabbAgainstAabb2(lo - grow, hi + grow, p->m_aabbMin, p->m_aabbMax);
  };
  gather(pos);

  // Out of anything it was pushed into (a kinematic body, a spawn point inside the ground).
  for (int i = 0; i < 4; ++i) {
    object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
    RecoverCallback cb(&r.tag, &object, collides);
    btVector3 lo, hi;
    capsule.getAabb(object.getWorldTransform(), lo, hi);
    for (btCollisionObject* o : near)
      if (mayTouch(o, lo, hi, kMoveSlack)) world_->contactPairTest(&object, o, cb);
    if (cb.deepest >= -1e-4f) break;
    pos += FromBt(cb.normal) * (-cb.deepest + 1e-4f);
  }
  if ((pos - start).magnitude() > kMoveSlack) gather(pos);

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
    SweepCallback cb(a.getOrigin(), z.getOrigin(), {0, false});
    cb.self = &r.tag;
    cb.selfCollides = collides;
    cb.direction = ToBt(delta / len);
    cb.blockingOnly = true;
    btVector3 lo, hi, lo2, hi2;
    swept.getAabb(a, lo, hi);
    swept.getAabb(z, lo2, hi2);
    lo.setMin(lo2);
    hi.setMax(hi2);
    for (btCollisionObject* o : near) {
      if (cb.m_closestHitFraction == 0) break;
      if (mayTouch(o, lo, hi, 0))
        btCollisionWorld::objectQuerySingle(&swept, a, z, o, o->getCollisionShape(), o->getWorldTransform(), cb, 0.0f);
    }
    if (cb.hasHit()) {
      h.hit = true;
      h.fraction = std::max(0.0f, cb.m_closestHitFraction - 1e-4f / len);
      h.normal = FromBt(cb.m_hitNormalWorld).normalized();
    }
    return h;
  };

  CollisionFlags flags = CollisionFlags::None;
  if (motion.magnitude() >= cc.minMoveDistance) {
    float cosSlope = std::cos(std::clamp(cc.slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
    Vector3 flat{motion.x, 0, motion.z};
    bool walking = flat.sqrMagnitude() > 1e-12f;
    float stepUp = walking ? std::max(0.0f, cc.stepOffset) : 0.0f;

    // Up by the step height (and any upward motion), across with sliding, then down again.
    float upWanted = stepUp + std::max(motion.y, 0.0f);
    float upDone = 0;
    if (upWanted > 0) {
      Hit h = sweep(pos, Vector3::up() * upWanted);
      upDone = upWanted * h.fraction;
      pos += Vector3::up() * upDone;
      if (h.hit && motion.y > 0) flags |= CollisionFlags::Above;
    }
    Vector3 remaining = flat;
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
        if (n.y > 0) n = Vector3{n.x, 0, n.z}.normalized();  // too steep to climb: a wall
      }
      Vector3 rest = remaining * (1 - h.fraction);
      rest -= n * Vector3::Dot(rest, n);
      if (Vector3::Dot(rest, flat) <= 0) break;
      remaining = rest;
    }
    float downWanted = std::min(upDone, stepUp) + std::max(-motion.y, 0.0f);
    if (downWanted > 0) {
      Hit h = sweep(pos, Vector3::down() * downWanted);
      pos += Vector3::down() * (downWanted * h.fraction);
      if (h.hit && h.normal.y > 0) flags |= CollisionFlags::Below;
    }
  }

  t.SetPosition(pos - offset);
  PoseObject(r, t.position(), t.rotation());
  world_->updateSingleAabb(&object);
  cc.flags_ = flags;
  float dt = Runtime::HasCurrent() ? Time::deltaTime() : 0.0f;
  cc.velocity_ = dt > 0 ? (pos - start) / dt : Vector3::zero();
  return flags;
}

}  // namespace wb
