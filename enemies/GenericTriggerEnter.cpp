#include "enemies/GenericTriggerEnter.h"

#include "core/Guarded.h"
#include "platform/Physics.h"

namespace wb {

void GenericTriggerEnter::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag(TagtoDetect)) return;
  std::vector<std::function<void()>> actions = Action;  // an action may rebind the list
  for (auto& action : actions) Guarded("trigger relay action", [&] { if (action) action(); });
}

}  // namespace wb
