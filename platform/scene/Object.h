#pragma once
// Base of everything a handle can point at (game objects and components), and the registry
// that resolves handles. A handle is an index plus a generation: a slot reused after its object
// died has a new generation, so a stale handle reads as null instead of reaching the newcomer.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wb {

struct ObjectId {
  uint32_t index = 0;       // 0 is the null handle
  uint32_t generation = 0;
  constexpr explicit operator bool() const { return index != 0; }
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr auto operator<=>(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  Object(const Object&);             // a copy is a new object with its own id
  Object& operator=(const Object&);  // keeps this object's id
  virtual ~Object();

  ObjectId id() const { return id_; }

 private:
  friend class ObjectRegistry;
  ObjectId id_;
};

// Resolves ids to live objects. One per process; handles work across scenes and templates.
class ObjectRegistry {
 public:
  static Object* Find(ObjectId id);       // null when dead or never was
  static ObjectId Reserve();              // an id the next copied Object takes (template copies)
  static void UseReservedForNextCopy(ObjectId id);
  static size_t LiveCount();

 private:
  friend class Object;
  static ObjectId Add(Object* object);
  static void Remove(ObjectId id);
};

// While a template is copied, handles that point inside it are mapped to the copy's objects.
// Entries are sorted pairs; handles copied while no map is in force keep their target.
class RefRemap {
 public:
  struct Entry {
    ObjectId from, to;
  };
  explicit RefRemap(std::vector<Entry>* sortedEntries);  // installs for this scope
  ~RefRemap();
  RefRemap(const RefRemap&) = delete;
  RefRemap& operator=(const RefRemap&) = delete;

  static ObjectId Map(ObjectId id);  // identity when nothing is in force or id is outside

 private:
  std::vector<Entry>* previous_;
};

}  // namespace wb
