#pragma once
// PhysicsWorld: a scene's rigid bodies, colliders, joints and controllers, a per-scene system
// (`scene.System<PhysicsWorld>()`), so every scene load starts a fresh world. Components join in
// OnEnable and leave in OnDisable: inactive and pooled objects cost nothing. In each PhysicsStep
// phase it moves kinematic bodies to their transforms, steps the simulation by the fixed step,
// writes dynamic bodies back to their transforms and then delivers the contact and trigger
// events the step found. Same inputs give bit-identical results: one thread, fixed step, stable
// order of insertion.

#include <memory>

#include "platform/scene/FrameHook.h"

namespace wb {

class Scene;
class BulletWorld;

class PhysicsWorld final : public FrameHook {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* Of(Scene& scene);  // null when nothing in the scene ever joined

  // ---- what it holds (tools, tests) ----
  int bodyCount() const;      // rigid bodies in the world
  int colliderCount() const;  // colliders in the world, controllers included
  int jointCount() const;     // joints acting now

  // ---- stepping ----
  void Step(float dt);        // one step of dt seconds with its events; the PhysicsStep phase calls it
  void OnPhase(FramePhase phase, float dt) override;

  BulletWorld& backend() const { return *impl_; }

 private:
  std::unique_ptr<BulletWorld> impl_;
};

}  // namespace wb
