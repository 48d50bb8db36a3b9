#pragma once
// The scene runtime: objects, transforms, components, handles, templates, scenes and the frame
// loop. This header is the catalogue; each class has its own header under platform/scene/.

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace wb {

// ---- templates ------------------------------------------------------------------------------
// Deep-copies `original` with every component and field; handles that point inside it are
// remapped to the copy, handles that point outside are kept. The copy goes under `parent` (or
// into the active scene) keeping the original's local pose, and its hooks run if it is active.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// The copy's counterpart of a component of the template.
template <class T>
T* Instantiate(const T& component, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr);

// ---- destruction ----------------------------------------------------------------------------
void Destroy(GameObject* object, float delaySeconds = 0);  // at the end of the frame (or after the delay)
void Destroy(Component* component);                        // a component alone, at the end of the frame
void DontDestroyOnLoad(GameObject* object);                // moves its root to the persistent scene

// ---- queries over the loaded scenes (active and persistent) ------------------------------------
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// ---- scenes by name ------------------------------------------------------------------------
namespace SceneManager {
void LoadScene(const std::string& name);
std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
Scene& GetActiveScene();
}  // namespace SceneManager

namespace Application {
void Quit();
}  // namespace Application

// ---- layers ---------------------------------------------------------------------------------
namespace LayerMask {
int NameToLayer(std::string_view name);          // -1 when unknown
std::string_view LayerToName(int layer);         // "" when unnamed
void SetLayerName(int layer, std::string name);  // content names its layers at start-up
int GetMask(std::initializer_list<std::string_view> names);
inline constexpr int Everything = ~0;
}  // namespace LayerMask

// ---- implementation of the templates above ---------------------------------------------------
GameObject* CloneTree(const GameObject& original, Scene& target, Transform* parent);
Component* Counterpart(const GameObject& originalRoot, GameObject& copyRoot, const Component& original);

template <class T>
T* Instantiate(const T& component, Vector3 position, Quaternion rotation, Transform* parent) {
  const GameObject& root = component.gameObject();
  GameObject* copy = Instantiate(root, position, rotation, parent);
  return copy ? static_cast<T*>(Counterpart(root, *copy, component)) : nullptr;
}
template <class T>
T* Instantiate(const T& component, Transform* parent) {
  const GameObject& root = component.gameObject();
  GameObject* copy = Instantiate(root, parent);
  return copy ? static_cast<T*>(Counterpart(root, *copy, component)) : nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  Runtime& rt = Runtime::Current();
  for (Scene* s : {&rt.activeScene(), &rt.persistentScene()})
    for (Transform* root : s->roots()) {
      for (T* c : root->gameObject().GetComponentsInChildren<T>(includeInactive)) {
        if (includeInactive || c->gameObject().activeInHierarchy()) out.push_back(c);
      }
    }
  return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive) {
  Runtime& rt = Runtime::Current();
  for (Scene* s : {&rt.activeScene(), &rt.persistentScene()})
    for (Transform* root : s->roots())
      if (T* c = root->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
  return nullptr;
}

}  // namespace wb
