#pragma once
// Component: behaviour attached to a GameObject. The runtime calls its hooks in this order:
// Awake once when its object is first active in the hierarchy (enabled or not), OnEnable each time
// it becomes active and enabled, Start once before its first Update, then Update / LateUpdate every
// frame and FixedUpdate every physics step while active and enabled; OnDisable when it stops being
// active and enabled; OnDestroy when it is destroyed after having woken. Objects inactive in the
// hierarchy get no hooks. A hook that throws is logged and the frame carries on.
//
// Every concrete component declares WB_COMPONENT(ClassName) in its body: it gives the copy used by
// Instantiate and the type name. Fields that point at other objects are Ref<T>.

#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/Routine.h"
#include "platform/scene/Ref.h"

namespace wb {

class GameObject;
class Scene;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  // ---- the owner ----
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);                 // enabled = on; fires OnEnable/OnDisable as needed
  bool isActiveAndEnabled() const;
  std::string_view name() const;            // the owner's name
  bool CompareTag(std::string_view tag) const;

  // ---- lookups on the owner (see GameObject) ----
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // ---- timed routines: run on this component, stop when its object is deactivated or destroyed ----
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle& handle);  // harmless on an ended or empty handle
  void StopAllCoroutines();

  // ---- hooks ----
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnApplicationPause(bool) {}

  // ---- copying (WB_COMPONENT provides these) ----
  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual const char* TypeName() const = 0;

  // Which per-frame hooks this class overrides; only those are put on the runtime's lists.
  enum HookBits : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };
  template <class T>
  static constexpr uint8_t HooksOf() {
    return (std::is_same_v<decltype(&T::Update), void (Component::*)()> ? 0 : kUpdate) |
           (std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()> ? 0 : kLateUpdate) |
           (std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()> ? 0 : kFixedUpdate);
  }

 private:
  friend class GameObject;
  friend class Runtime;
  friend class Scene;
  friend class RoutineScheduler;
  friend GameObject* CloneTree(const GameObject&, Scene&, Transform*);
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;       // active and enabled, OnEnable delivered
  uint8_t hooks_ = 0;
  uint16_t routines_ = 0;   // routines running on it, so deactivation skips the scan when 0
  int32_t listIndex_[3] = {-1, -1, -1};  // positions on the runtime's Update/LateUpdate/FixedUpdate lists
};

#define WB_COMPONENT(T)                                                                     \
 public:                                                                                    \
  std::unique_ptr<::wb::Component> Clone() const override { return std::make_unique<T>(*this); } \
  const char* TypeName() const override { return #T; }

}  // namespace wb
