#pragma once
// A component's place in a scene's physics world. Copies start outside any world: a template copy
// joins when it is first enabled in a running scene.

#include <cstdint>

namespace wb {

template <class Record>
struct PhysicsSlot {
  uint64_t world = 0;         // serial of the world that holds it; 0: none
  Record* record = nullptr;   // its record there
  PhysicsSlot() = default;
  PhysicsSlot(const PhysicsSlot&) {}
  PhysicsSlot& operator=(const PhysicsSlot&) { return *this; }
  void Clear() {
    world = 0;
    record = nullptr;
  }
};

}  // namespace wb
