/*
 * Answers ray, sphere-sweep and sphere-overlap questions against the Bullet world. Each query
 * first flushes the queues, so components that joined since the last step can be found, then hands
 * the layer mask and trigger flag to a callback that gathers what Bullet reports. Flush does not
 * look for moved transforms; SyncTransforms or Step does that.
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

// ---- queries ------------------------------------------------------------------------------------

bool BulletWorld::Raycast(Vector3 from, Vector3 dir, float maxDistance, int mask, bool triggers, RaycastHit* hit) {
  Flush();
  // The cap bounds the end point: an infinite maxDistance times a zero component of dir would give
  // NaN.
  float len = std::min(maxDistance, kMaxRay);
  btVector3 a = ToBt(from), z = ToBt(from + dir * len);
  RayCallback cb({uint32_t(mask), triggers});
  // A named local, so it lasts through the rayTest below; a bare temporary would be gone before
  // the call.
  QueryLayers only(*broadphase_, uint32_t(mask));
  world_->rayTest(a, z, cb);
  if (!cb.hit) return false;
  if (hit) {
    // dir is taken as unit length. With len 50 and a fraction of 0.2, the distance is 10 and the
    // point lies 10 units along dir.
    hit->point = from + dir * (len * cb.m_closestHitFraction);
    hit->normal = FromBt(cb.normal).normalized();
    hit->distance = len * cb.m_closestHitFraction;
    hit->collider = cb.hit->component;
  }
  return true;
}

void BulletWorld::RaycastAll(Vector3 from, Vector3 dir, float maxDistance, int mask, bool triggers, std::vector<RaycastHit>& out) {
  Flush();
  float len = std::min(maxDistance, kMaxRay);
  thread_local std::vector<std::pair<float, std::pair<btVector3, ColliderRecord*>>> all;  // reused
  // Entries left by this thread's previous call may point to records freed since.
  all.clear();
  RayCallback cb({uint32_t(mask), triggers});
  cb.all = &all;
  QueryLayers only(*broadphase_, uint32_t(mask));
  world_->rayTest(ToBt(from), ToBt(from + dir * len), cb);
  // Hits are appended in the order the callback stored them, with no sort by distance here; what
  // out already holds stays.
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
  btSphereShape ball(std::max(radius, 1e-4f));
  btTransform a(btQuaternion::getIdentity(), ToBt(from)), z(btQuaternion::getIdentity(), ToBt(from + dir * len));
  SweepCallback cb(a.getOrigin(), z.getOrigin(), {uint32_t(mask), triggers});
  QueryLayers only(*broadphase_, uint32_t(mask));
  world_->convexSweepTest(&ball, a, z, cb, 0.0f);
  if (!cb.hasHit() || !cb.hit) return false;
  if (hit) {
    hit->point = FromBt(cb.m_hitPointWorld);
    hit->normal = FromBt(cb.m_hitNormalWorld).normalized();
    // This is how far the ball's centre travels, not the distance to the hit point, which lies on
    // the surface.
    hit->distance = len * cb.m_closestHitFraction;
    hit->collider = cb.hit->component;
  }
  return true;
}

void BulletWorld::OverlapSphere(Vector3 centre, float radius, int mask, bool triggers, std::vector<std::pair<uint32_t, Collider*>>& out) {
  Flush();
  btSphereShape ball(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&ball);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  OverlapCallback cb({uint32_t(mask), triggers}, &probe, &out);
  QueryLayers only(*broadphase_, uint32_t(mask));
  world_->contactTest(&probe, cb);
}

}  // namespace wb
