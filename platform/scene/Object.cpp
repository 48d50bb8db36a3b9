/*
 * Gives each Object a slot in one process-wide table and turns ids back into pointers.
 * Construction calls Add, destruction calls Remove, and a slot's generation tells an old id from a
 * new one. For template copies, Reserve hands out an id early, UseReservedForNextCopy names it as
 * the next to be taken, and RefRemap redirects copied handles while it is in scope.
 */
#include "platform/scene/Object.h"

#include <algorithm>
#include <cassert>

namespace wb {
namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
  bool reserved = false;
};
struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 stands for null
  std::vector<uint32_t> free;
  ObjectId pendingCopyId;
  size_t live = 0;
};
Registry& R() {
  static Registry r;
  return r;
}
thread_local std::vector<RefRemap::Entry>* t_remap = nullptr;

ObjectId AllocSlot() {
  Registry& r = R();
  uint32_t index;
  if (!r.free.empty()) {
    index = r.free.back();
    r.free.pop_back();
  } else {
    index = uint32_t(r.slots.size());
    r.slots.push_back(Slot{});
  }
  return {index, r.slots[index].generation};
}
}  // namespace

Object::Object() : id_(ObjectRegistry::Add(this)) {}
Object::Object(const Object&) : id_(ObjectRegistry::Add(this)) {}
Object& Object::operator=(const Object&) { return *this; }
Object::~Object() { ObjectRegistry::Remove(id_); }

ObjectId ObjectRegistry::Add(Object* object) {
  Registry& r = R();
  ObjectId id;
  // The pending id goes to whichever Object is constructed next and is cleared at once, so it must
  // be set right before the copy.
  if (r.pendingCopyId) {
    id = r.pendingCopyId;
    r.pendingCopyId = {};
    r.slots[id.index].reserved = false;
  } else {
    id = AllocSlot();
  }
  r.slots[id.index].object = object;
  ++r.live;
  return id;
}

void ObjectRegistry::Remove(ObjectId id) {
  Registry& r = R();
  if (!id || id.index >= r.slots.size()) return;
  Slot& s = r.slots[id.index];
  if (s.generation != id.generation) return;
  s.object = nullptr;
  // With slot 5 at generation 1 this makes it 2: Find({5, 1}) then gives null, and the next
  // AllocSlot returns {5, 2}.
  ++s.generation;
  r.free.push_back(id.index);
  --r.live;
}

Object* ObjectRegistry::Find(ObjectId id) {
  Registry& r = R();
  if (id.index >= r.slots.size()) return nullptr;
  const Slot& s = r.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

ObjectId ObjectRegistry::Reserve() {
  ObjectId id = AllocSlot();
  R().slots[id.index].reserved = true;
  return id;
}

void ObjectRegistry::UseReservedForNextCopy(ObjectId id) { R().pendingCopyId = id; }

size_t ObjectRegistry::LiveCount() { return R().live; }

RefRemap::RefRemap(std::vector<Entry>* sortedEntries) : previous_(t_remap) { t_remap = sortedEntries; }
RefRemap::~RefRemap() { t_remap = previous_; }

ObjectId RefRemap::Map(ObjectId id) {
  if (!t_remap || !id) return id;
  // Binary search: the entries must be sorted by from, index first, then generation.
  auto it = std::lower_bound(t_remap->begin(), t_remap->end(), id,
                             [](const Entry& e, ObjectId v) { return e.from < v; });
  return (it != t_remap->end() && it->from == id) ? it->to : id;
}

}  // namespace wb
