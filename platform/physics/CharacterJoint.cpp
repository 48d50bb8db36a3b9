/*
 * Joins and leaves the physics world as the component is switched on and off, looking the world up
 * by serial so that one already gone is skipped.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/physics/BulletWorld.h"

namespace wb {

void CharacterJoint::OnEnable() { BulletWorld::Of(gameObject()).Join(*this); }

void CharacterJoint::OnDisable() {
  if (BulletWorld* w = BulletWorld::BySerial(slot_.world)) w->Leave(*this);
}

CharacterJoint::~CharacterJoint() {
  if (BulletWorld* w = BulletWorld::BySerial(slot_.world)) w->Leave(*this);
}

bool CharacterJoint::isActing() const {
  BulletWorld* w = BulletWorld::BySerial(slot_.world);
  if (!w || !slot_.record) return false;
  // A joint just enabled may still be queued, so inWorld is current only after a flush.
  w->Flush();
  return slot_.record->inWorld;
}

}  // namespace wb
