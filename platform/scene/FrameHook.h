#pragma once
// FrameHook: an engine service's place in the frame. Global services (input, tweens, the store)
// register with the Runtime; per-scene systems (physics world, animation) live in their Scene.
//
// Frame order: Input → for each physics step due: PhysicsStep, FixedUpdate, fixed-step routines →
// Start/Update → routines → Tweens → Animation → LateUpdate → Render → EndOfFrame (destruction,
// scene switch, store commit).

namespace wb {

enum class FramePhase { Input, PhysicsStep, Tweens, Animation, Render, EndOfFrame };

class FrameHook {
 public:
  virtual ~FrameHook() = default;
  // dt: the fixed step for PhysicsStep, else the frame's scaled delta time.
  virtual void OnPhase(FramePhase phase, float dt) = 0;
};

}  // namespace wb
