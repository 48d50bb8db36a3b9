#pragma once
// Ref<T>: the one handle type for references between objects. It reads as null once its target
// is destroyed, and copying it while a template is being instantiated remaps it to the copy.
// Keep Refs (never raw pointers) in component fields that point at other objects.

#include <cstddef>
#include <type_traits>

#include "platform/scene/Object.h"

namespace wb {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
  Ref(T& target) : id_(static_cast<const Object&>(target).id()) {}
  Ref(const Ref& other) : id_(RefRemap::Map(other.id_)) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : id_(RefRemap::Map(other.id())) {}
  Ref& operator=(const Ref& other) = default;
  Ref& operator=(T* target) { return *this = Ref(target); }
  Ref& operator=(std::nullptr_t) { id_ = {}; return *this; }

  // The target, or null when it is gone (or was never set). O(1).
  T* get() const { return static_cast<T*>(ObjectRegistry::Find(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  ObjectId id() const { return id_; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  ObjectId id_;
};

}  // namespace wb
