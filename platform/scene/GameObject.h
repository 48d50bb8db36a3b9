#pragma once
// GameObject: a named, tagged, layered node of a scene with a Transform and components.
// It belongs to one Scene, which owns it; destruction takes effect at the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace wb {

class Scene;
class Transform;

class GameObject final : public Object {
 public:
  // ---- creation ----
  // A new object in the parent's scene, or in the scene being built / the active scene.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // The first active object with this name in the loaded scenes, or null.
  static GameObject* Find(std::string_view name);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // ---- identity ----
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // 0..31
  bool CompareTag(std::string_view t) const { return tag == t; }

  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }

  // ---- activation ----
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool destroyPending() const { return destroyPending_; }

  // ---- components ----
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  // Self first, then descendants depth-first in child order.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Self first, then ancestors.
  template <class T> T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  ~GameObject() override;

 private:
  friend class Scene;
  friend class Runtime;
  friend class Transform;
  friend class Component;
  friend GameObject* CloneTree(const GameObject&, Scene&, Transform*);
  GameObject();
  Component& Attach(std::unique_ptr<Component> c, uint8_t hooks);

  std::vector<std::unique_ptr<Component>> components_;  // [0] is the Transform
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  size_t sceneIndex_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // true only inside a running scene
  bool destroyPending_ = false;
};

}  // namespace wb

#include "platform/scene/Transform.h"

namespace wb {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component");
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  return static_cast<T&>(Attach(std::move(c), Component::HooksOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // An inactive object and its descendants are skipped unless asked for.
  if (includeInactive || activeSelf_) {
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (T* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* g = stack.back();
    stack.pop_back();
    if (!includeInactive && !g->activeSelf_) continue;
    for (auto& c : g->components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    const auto& kids = g->transform_->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject().template GetComponent<T>()) return c;
  return nullptr;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace wb
