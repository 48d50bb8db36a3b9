/*
 * Forwards a move to the world its slot names; if that world has gone or the slot is empty,
 * nothing moves.
 */
#include "platform/physics/CharacterController.h"

#include "platform/physics/BulletWorld.h"

namespace wb {

CollisionFlags CharacterController::Move(Vector3 motion) {
  WB_REJECT_NONFINITE("CharacterController::Move", motion, CollisionFlags::None);
  BulletWorld* w = BulletWorld::BySerial(slot_.world);
  if (!w || !slot_.record) return CollisionFlags::None;
  return w->Move(*slot_.record, motion);
}

}  // namespace wb
