/*
 * Turns Bullet's contact manifolds into enter and exit calls on components. FindTouches reduces
 * the manifolds to one sorted touch per collider pair, Compare merges that list with the one
 * before it to queue events, and Deliver hands the queue to the components. They depend on that
 * order: a touch holds raw record pointers until Compare clears them, while events carry only ids,
 * so handlers may destroy objects. MayTouch is the pair rule the broadphase filter applies before
 * a manifold can exist.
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

// ---- contacts and events ------------------------------------------------------------------------

void BulletWorld::FindTouches() {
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
      // A trigger needs real contact or overlap, while a solid pair may be slightly apart: a gap
      // of 0.003 m counts for two solids but not for a trigger.
      if (pt.getDistance() > (trigger ? 0.0f : kTouchSlop)) continue;
      // Ordering the pair by serial gives it the same key whichever body Bullet lists first.
      bool swap = a->serial > b->serial;
      ColliderRecord* lo = swap ? b : a;
      ColliderRecord* hi = swap ? a : b;
      if (!last || last->a != lo || last->b != hi) {
        last = nullptr;
        // The colliders can change from point to point when a body is a compound, so an earlier
        // touch of the same pair is looked up and extended rather than added twice.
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
      // Trigger touches keep no points, and a solid pair keeps its first four.
      if (!trigger && last->count < 4) {
        // Bullet's normal points from the second body towards the first. After the flip it points
        // towards the collider with the lower serial, which Compare relies on.
        btVector3 n = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
        btVector3 p = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
        last->contacts[last->count++] = {FromBt(p), FromBt(n), pt.getDistance()};
      }
    }
  }
  // The lower serial fills the high 32 bits, so touches sort by it first and by the higher serial
  // next: (1, 9) comes before (2, 3).
  auto key = [](const Touch& t) { return (uint64_t(t.lo) << 32) | t.hi; };
  std::sort(touches_.begin(), touches_.end(), [&](const Touch& x, const Touch& y) { return key(x) < key(y); });
  touches_.erase(std::unique(touches_.begin(), touches_.end(), [&](const Touch& x, const Touch& y) { return key(x) == key(y); }),
                 touches_.end());
}

Vector3 BulletWorld::VelocityOf(const ColliderRecord& c) const {
  if (c.controller) return c.controller->velocity_;
  if (!c.body) return Vector3::zero();
  // The contact solver changes a dynamic body's live velocity, so the stored preVelocity is used
  // to report the speed of the impact.
  return c.body->motion == Motion::Dynamic ? c.body->preVelocity : FromBt(c.body->body->getLinearVelocity());
}

// Walks two lists sorted by the same key. With (1,2) and (1,3) before and (1,3) and (2,4) now,
// (1,2) exits, (1,3) stays silent and (2,4) enters.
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
    // Only a new touch still has its record pointers; those of a previous touch were cleared, so
    // an exit must not read them.
    if (enter && !t.trigger) {
      va = VelocityOf(*t.a);
      vb = VelocityOf(*t.b);
    }
    for (int side = 0; side < 2; ++side) {
      Event& e = events_.emplace_back();
      e.kind = kind;
      e.self = side == 0 ? t.loId : t.hiId;
      e.other = side == 0 ? t.hiId : t.loId;
      // Each side gets the other's velocity minus its own: if self moves at 3 along x towards a
      // resting collider, it sees -3.
      e.relativeVelocity = side == 0 ? vb - va : va - vb;
      if (enter) {
        e.count = t.count;
        for (int k = 0; k < t.count; ++k) {
          e.contacts[k] = t.contacts[k];
          // Turned round so that the normal points towards self on both sides.
          if (side == 1) e.contacts[k].normal = -e.contacts[k].normal;
        }
      }
    }
  };
  size_t i = 0, k = 0;
  while (i < previous_.size() || k < touches_.size()) {
    if (k == touches_.size() || (i < previous_.size() && key(previous_[i]) < key(touches_[k]))) {
      const Touch& gone = previous_[i++];
      // No exit is sent if either collider was destroyed, left this world or came back under a new
      // serial.
      if (stillHere(gone.loId, gone.lo) && stillHere(gone.hiId, gone.hi)) emit(gone, false);
    } else if (i == previous_.size() || key(touches_[k]) < key(previous_[i])) {
      emit(touches_[k++], true);
    } else {
      ++i;
      ++k;
    }
  }
  previous_.swap(touches_);
  for (Touch& t : previous_) t.a = t.b = nullptr;  // records may go before the next step
}

void BulletWorld::Deliver() {
  if (events_.empty()) return;
  // A handler may run a query, never a step: keep the list to ourselves. The two lists and the
  // collision record trade places frame after frame, so delivering allocates nothing.
  std::vector<Event> events = std::move(delivering_);
  // A moved-from vector has no guaranteed contents, so it is emptied before the swap leaves
  // events_ clear for new entries.
  events.clear();
  events.swap(events_);
  Collision collision = std::move(collision_);
  for (const Event& e : events) {
    // Looked up again for each event, since a handler run for an earlier one may have destroyed
    // either collider.
    Collider* self = Live<Collider>(e.self);
    Collider* other = Live<Collider>(e.other);
    if (!self || !other) continue;
    collision.contacts.clear();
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
    // The body's object is told as well, but only when it is not the collider's own object, which
    // would otherwise hear the event twice.
    GameObject* second = body && &body->gameObject() != first ? &body->gameObject() : nullptr;
    const char* hook = e.kind == EventKind::TriggerEnter ? "OnTriggerEnter"
                       : e.kind == EventKind::TriggerExit ? "OnTriggerExit"
                       : e.kind == EventKind::CollisionEnter ? "OnCollisionEnter" : "OnCollisionExit";
    for (GameObject* g : {first, second}) {
      if (!g || !g->activeInHierarchy()) continue;
      ObjectId gid = g->id();
      // A handler may destroy the object or change its component list, so the id and the size are
      // checked again before each component.
      for (size_t n = 0; ObjectRegistry::Find(gid) && n < g->components().size(); ++n) {
        Component* c = g->components()[n].get();
        if (!c->isActiveAndEnabled()) continue;
        // An exception is logged and stops only that one handler; the remaining components still
        // get the event.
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
  events.clear();
  delivering_ = std::move(events);
  collision_ = std::move(collision);
}

bool BulletWorld::MayTouch(const WorldObject& a, const WorldObject& b) {
  if (!a.hasShape || !b.hasShape) return false;
  // The null test matters: two colliders without a body would otherwise compare equal and be
  // turned away here.
  if (a.body && a.body == b.body) return false;  // a body's own triggers
  // Both sides must accept the other's layers; one-way consent is not enough.
  if (!(a.layers & b.collidesWith) || !(b.layers & a.collidesWith)) return false;
  // A controller does not bump into the solid parts it carries; a trigger it carries (a blast
  // stuck in an enemy) still reaches it.
  const bool solid = !a.trigger && !b.trigger;
  if (solid && a.controller && b.transform && b.transform->IsChildOf(*a.transform)) return false;
  if (solid && b.controller && a.transform && a.transform->IsChildOf(*b.transform)) return false;
  // A trigger pair needs just one side that is not static, while a solid pair needs a dynamic one.
  // A kinematic body therefore sets off a static trigger but makes no contact with a static wall.
  if (a.trigger || b.trigger) return a.motion != Motion::Static || b.motion != Motion::Static;
  return a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
}

}  // namespace wb
