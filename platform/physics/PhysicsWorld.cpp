/*
 * Forwards a scene system's calls to the BulletWorld it owns, which does the work.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BulletWorld.h"
#include "platform/scene/Scene.h"

namespace wb {

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<BulletWorld>(scene)) {}
// Defined here because unique_ptr needs the full BulletWorld type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Of(Scene& scene) { return scene.FindSystem<PhysicsWorld>(); }

int PhysicsWorld::bodyCount() const { return impl_->bodyCount(); }
int PhysicsWorld::colliderCount() const { return impl_->colliderCount(); }
int PhysicsWorld::jointCount() const {
  // Unlike the other counts, this one flushes the backend before reading.
  impl_->Flush();
  return impl_->jointCount();
}

void PhysicsWorld::Step(float dt) { impl_->Step(dt); }

void PhysicsWorld::OnPhase(FramePhase phase, float dt) {
  if (phase == FramePhase::PhysicsStep) impl_->Step(dt);
}

}  // namespace wb
