#pragma once
// EventSystem: the question world code asks before acting on the pointer. The world-facing
// Input readings already hide presses the interface took; this also answers for a pointer
// that is merely over a button (a mouse hovering, a world press dragged onto one).

namespace wb {

class EventSystem {
 public:
  static bool IsPointerOverGameObject();  // UiSystem::IsPointerOverUi(); false while no canvas is live
};

}  // namespace wb
