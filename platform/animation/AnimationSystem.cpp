#include "platform/animation/AnimationSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Scene.h"

namespace wb {

AnimationSystem::~AnimationSystem() {
  // The scene's own objects are gone by now, so whoever is still listed moved to another scene
  // (DontDestroyOnLoad) since the last pass: it goes on in that scene's system.
  std::vector<Animator*> moved;
  for (Animator* a : animators_)
    if (a) {
      a->system_ = nullptr;
      a->systemIndex_ = -1;
      moved.push_back(a);
    }
  for (Animator* a : moved)
    if (Scene* home = a->gameObject().scene(); home && home != &scene_ && a->isActiveAndEnabled())
      home->System<AnimationSystem>().Add(*a);
}

void AnimationSystem::OnPhase(FramePhase phase, float dt) {
  if (phase == FramePhase::Animation) Advance(dt);
}

void AnimationSystem::Add(Animator& a) {
  if (a.system_ == this) return;
  if (a.system_) a.system_->Remove(a);
  a.system_ = this;
  a.systemIndex_ = int(animators_.size());
  animators_.push_back(&a);
}

void AnimationSystem::Remove(Animator& a) {
  if (a.system_ != this) return;
  animators_[size_t(a.systemIndex_)] = nullptr;
  holes_ = true;
  a.system_ = nullptr;
  a.systemIndex_ = -1;
}

size_t AnimationSystem::animatorCount() const {
  return size_t(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a != nullptr; }));
}

void AnimationSystem::Advance(float dt) {
  // By index and up to the count at the start: events may enable animators (appended, they
  // play from the next pass) or disable them (their slot becomes a hole).
  const size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i];
    if (!a) continue;
    Scene* home = a->gameObject().scene();
    if (home != &scene_) {
      Remove(*a);
      if (home) home->System<AnimationSystem>().Add(*a);
      continue;
    }
    try {
      a->Advance(dt);
    } catch (const std::exception& e) {
      Log::Error("Animator on '" + a->gameObject().name + "': " + e.what());
    } catch (...) {
      Log::Error("Animator on '" + a->gameObject().name + "': unknown exception");
    }
  }
  if (holes_) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
    for (size_t i = 0; i < animators_.size(); ++i) animators_[i]->systemIndex_ = int(i);
    holes_ = false;
  }
}

}  // namespace wb
