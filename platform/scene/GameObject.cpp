/*
 * Creates objects in a scene, finds them by name or tag, and brings newly attached components to
 * life. Scene owns the objects and works out activation, so Create and SetActive end by asking it
 * to refresh. Both searches go through the active scene first and then the persistent one.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"

namespace wb {

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Scene& scene = parent ? *parent->gameObject().scene() : Runtime::Current().buildTarget();
  GameObject& g = scene.NewObject(std::move(name), parent);
  scene.RefreshActivation(g);
  return &g;
}

GameObject* GameObject::Find(std::string_view name) {
  Runtime& rt = Runtime::Current();
  for (Scene* s : {&rt.activeScene(), &rt.persistentScene()}) {
    // Roots and children are pushed in reverse so that the stack pops them in order: for children
    // A and B, B goes on first and A is visited first, with its whole subtree before B.
    std::vector<Transform*> stack(s->roots().rbegin(), s->roots().rend());
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      GameObject& g = t->gameObject();
      // Skipping an inactive object also skips everything below it, as its children are never
      // pushed.
      if (!g.activeInHierarchy()) continue;
      if (g.name == name) return &g;
      for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  Runtime& rt = Runtime::Current();
  for (Scene* s : {&rt.activeScene(), &rt.persistentScene()})
    for (Transform* root : s->roots())
      for (Transform* t : root->gameObject().GetComponentsInChildren<Transform>(false))
        if (t->gameObject().tag == tag && t->gameObject().activeInHierarchy()) out.push_back(&t->gameObject());
  return out;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (scene_) scene_->RefreshActivation(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> c, uint8_t hooks) {
  // Taken before the move empties c; it stays valid when the vector grows, because only the owning
  // pointers are moved.
  Component& ref = *c;
  ref.gameObject_ = this;
  ref.hooks_ = hooks;
  components_.push_back(std::move(c));
  if (activeInHierarchy_) {
    ref.awoken_ = true;
    Runtime::CallHook(ref, &Component::Awake, "Awake");
    // Awake may have disabled the component or deactivated the object, so both are tested again.
    // It may also have switched the component off and on, in which case SetEnabled has already run
    // OnEnable and live_ prevents a second call.
    if (ref.enabled_ && activeInHierarchy_ && !ref.live_) {
      ref.live_ = true;
      Runtime::Current().OnLive(ref);
      Runtime::CallHook(ref, &Component::OnEnable, "OnEnable");
    }
  }
  return ref;
}

}  // namespace wb
