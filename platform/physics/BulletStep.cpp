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

void BulletWorld::ApplyGlobals() {
  if (!(Physics::gravity == appliedGravity_)) {
    appliedGravity_ = Physics::gravity;
    world_->setGravity(ToBt(appliedGravity_));
    for (auto& b : bodies_) {
      ApplyGravity(*b);
      if (b->inWorld) b->body->activate();
    }
  }
  uint64_t matrix = LayerMatrixVersion();
  if (matrix != appliedMatrix_) {
    appliedMatrix_ = matrix;
    for (auto& b : bodies_) {
      RefreshTag(*b);
      if (b->inWorld) world_->refreshBroadphaseProxy(b->body.get());
    }
    for (auto& c : colliders_) {
      if (!c->placed || !c->object) continue;
      RefreshTag(*c);
      if (c->objectInWorld) world_->refreshBroadphaseProxy(c->object.get());
    }
  }
}

void BulletWorld::SyncBodies(bool updateAabbs) {
  for (auto& up : bodies_) {
    BodyRecord& b = *up;
    if (!b.inWorld) continue;
    Rigidbody& rb = *b.component;
    Transform& t = rb.transform();
    if (b.motion == Motion::Kinematic) {
      Vector3 p;
      Quaternion q;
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
      b.body->setWorldTransform(ComPose(b, p, q));
      if (updateAabbs) world_->updateSingleAabb(b.body.get());
    } else if (t.position() != b.lastPosition || t.rotation() != b.lastRotation) {
      Teleport(b, updateAabbs);
    }
  }
}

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
      if (updateAabbs || c.tag.motion == Motion::Static) world_->updateSingleAabb(c.object.get());
    } else if (c.body && &t != &c.body->component->transform()) {
      // A part on a child object: rebuild the body's shape when the child moved within it.
      Transform& bt = c.body->component->transform();
      Quaternion inv = Quaternion::Inverse(bt.rotation());
      Vector3 rp = inv * (t.position() - bt.position());
      Quaternion rq = inv * t.rotation();
      if ((rp - c.relPosition).sqrMagnitude() > 1e-8f || std::fabs(Quaternion::Dot(rq, c.relRotation)) < 1.0f - 1e-7f)
        Invalidate(*c.body);
    }
  }
}

void BulletWorld::SyncTransforms() {
  Flush();
  SyncBodies(true);
  SyncColliders(true);
  Flush();
}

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
  if (!(dt > 0)) return;
  if (dt != lastStep_) {
    lastStep_ = dt;
    for (auto& b : bodies_) ApplyDamping(*b);
  }
  Migrate();
  ApplyGlobals();
  Flush();
  SyncBodies(false);
  SyncColliders(false);
  Flush();
  BeforeStep();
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
    b.ccdHit = 1;
    b.ccdFast = (b.body->getCenterOfMassPosition() - b.preCentre).length() > b.ccdThreshold;
    any = any || b.ccdFast;
  }
  if (!any) return;
  btBroadphasePairArray& pairs = broadphase_->getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const btCollisionObject* o[2] = {static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject),
                                     static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject)};
    for (int side = 0; side < 2; ++side) {
      const WorldObject* self = TagOf(o[side]);
      const WorldObject* other = TagOf(o[1 - side]);
      if (!self || !other || self->collider || !self->body || !self->body->ccdFast || other->trigger || !other->hasShape) continue;
      BodyRecord& b = *self->body;
      auto* target = const_cast<btCollisionObject*>(o[1 - side]);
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
    btVector3 dir = d / len;
    btTransform w = b.body->getWorldTransform();
    float reach = Reach(b.body->getCollisionShape(), w.getBasis().transpose() * -b.ccdNormal);
    float closing = std::max(1e-3f, -dir.dot(b.ccdNormal));
    float travelled = len * b.ccdHit;
    if (travelled * closing <= reach) continue;  // touching already at the start: the solver has it
    w.setOrigin(from + dir * (travelled - reach / closing));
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
    if (b.inWorld && b.motion == Motion::Dynamic && (b.wasActive || b.body->isActive())) {
      b.depth = Depth(b.component->transform());
      list.push_back(&b);
    }
  }
  // Parents first, so a body below another moving body lands where the step put it. A stable
  // counting sort: depths are small, and stable_sort would take a buffer every frame.
  auto sortByDepth = [this](std::vector<BodyRecord*>& v) {
    auto byDepth = [](const BodyRecord* a, const BodyRecord* b) { return a->depth < b->depth; };
    if (std::is_sorted(v.begin(), v.end(), byDepth)) return;
    int deepest = 0;
    for (const BodyRecord* b : v) deepest = std::max(deepest, b->depth);
    depthStarts_.assign(size_t(deepest) + 2, 0);
    for (const BodyRecord* b : v) ++depthStarts_[size_t(b->depth) + 1];
    for (size_t d = 1; d < depthStarts_.size(); ++d) depthStarts_[d] += depthStarts_[d - 1];
    sortedScratch_.resize(v.size());
    for (BodyRecord* b : v) sortedScratch_[depthStarts_[size_t(b->depth)]++] = b;
    v.swap(sortedScratch_);
  };
  sortByDepth(list);
  for (BodyRecord* b : list) {
    const btTransform& w = b->body->getWorldTransform();
    Quaternion q = FromBt(w.getRotation());
    b->component->transform().SetPositionAndRotation(FromBt(w.getOrigin()) - q * b->comOffset, q);
  }
  for (BodyRecord* b : list) {
    Transform& t = b->component->transform();
    b->lastPosition = t.position();
    b->lastRotation = t.rotation();
  }
  // A sleeping body below one the step moved (a ragdoll's shield on its arm, its bones below a
  // root that fell) stays where it lies: the step moved its parent, not it. Were it carried, the
  // next step would take it for a teleport and wake it, and a ragdoll would never sleep.
  auto& resting = restingScratch_;
  resting.clear();
  for (auto& up : bodies_) {
    BodyRecord& b = *up;
    if (!b.inWorld || b.motion != Motion::Dynamic || b.wasActive || b.body->isActive()) continue;
    Transform& t = b.component->transform();
    if (!t.parent() || (t.position() == b.lastPosition && t.rotation() == b.lastRotation)) continue;
    b.depth = Depth(t);
    resting.push_back(&b);
  }
  sortByDepth(resting);
  for (BodyRecord* b : resting) {
    Transform& t = b->component->transform();
    t.SetPositionAndRotation(b->lastPosition, b->lastRotation);
    b->lastPosition = t.position();  // as the transform holds it, so the next sync sees no move
    b->lastRotation = t.rotation();
  }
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

}  // namespace wb
