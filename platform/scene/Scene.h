#pragma once
// Scene: owns its game objects. A running scene delivers hooks; a scene being built in the
// background, and the template store, do not. Per-scene systems (the physics world, animation)
// are created on first use and die with the scene, so every load starts them fresh.

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/FrameHook.h"
#include "platform/scene/GameObject.h"

namespace wb {

class Scene {
 public:
  explicit Scene(std::string name, bool running = true);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  bool isRunning() const { return running_; }
  const std::vector<Transform*>& roots() const { return roots_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  size_t objectCount() const { return objects_.size(); }

  // A system of this scene, made on first use. T derives from FrameHook.
  template <class T>
  T& System() {
    auto it = systems_.find(typeid(T));
    if (it == systems_.end()) {
      auto made = std::make_unique<T>(*this);
      T& ref = *made;
      systemOrder_.push_back(&ref);
      systems_.emplace(typeid(T), std::move(made));
      return ref;
    }
    return static_cast<T&>(*it->second);
  }
  template <class T>
  T* FindSystem() const {
    auto it = systems_.find(typeid(T));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  void RunSystems(FramePhase phase, float dt);

  // ---- used by the runtime and the template copier ----
  void RefreshActivation(GameObject& object);   // after SetActive / SetParent / start of running
  void Adopt(GameObject& root);                 // moves a subtree (not its root link) into this scene

 private:
  friend class GameObject;
  friend class Transform;
  friend class Runtime;
  friend class Component;
  friend GameObject* CloneTree(const GameObject&, Scene&, Transform*);

  GameObject& NewObject(std::string name, Transform* parent);
  void Activate(GameObject& object, bool active);
  void StartRunning();                          // a built scene going live
  void DestroyNow(GameObject& object);          // end-of-frame destruction of a subtree
  void Teardown();                              // unload: OnDisable/OnDestroy for all, then free

  std::string name_;
  bool running_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::unordered_map<std::type_index, std::unique_ptr<FrameHook>> systems_;
  std::vector<FrameHook*> systemOrder_;
};

}  // namespace wb
