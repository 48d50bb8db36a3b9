#pragma once
// AnimationSystem: the per-scene list of enabled Animators (scene.System<AnimationSystem>()).
// In the Animation phase it advances each of them by the scaled frame time. Animators join and
// leave from their own OnEnable / OnDisable; one that moved to another scene (DontDestroyOnLoad)
// is handed to that scene's system. An animator that throws is logged and the pass carries on.

#include <cstddef>
#include <vector>

#include "platform/scene/FrameHook.h"

namespace wb {

class Animator;
class Scene;

class AnimationSystem final : public FrameHook {
 public:
  explicit AnimationSystem(Scene& scene) : scene_(scene) {}
  ~AnimationSystem() override;  // animators still listed forget it
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  void OnPhase(FramePhase phase, float dt) override;  // Animation: Advance(dt)
  void Advance(float dt);                             // one pass over every listed animator, dt scaled seconds
  size_t animatorCount() const;                       // listed now

  void Add(Animator& animator);     // from Animator::OnEnable
  void Remove(Animator& animator);  // from Animator::OnDisable; harmless when not listed

 private:
  Scene& scene_;
  std::vector<Animator*> animators_;  // null marks a hole left by a removal during a pass
  bool holes_ = false;
};

}  // namespace wb
