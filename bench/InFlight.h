#pragma once
// Arrows really in flight: shot (Allow), active and still moving under physics. A stuck arrow
// keeps Allow until its pool takes it back, and the rest of the pool is only waiting.

#include "platform/Physics.h"
#include "platform/Scene.h"
#include "player/ArrowInfo.h"

namespace wb::bench {

inline bool InFlight(const ArrowInfo& a) {
  return a.Allow && a.gameObject().activeInHierarchy() && a.rig && !a.rig->isKinematic() &&
         a.rig->velocity().sqrMagnitude() > 1;
}

inline int ArrowsInFlight() {
  int n = 0;
  for (GameObject* g : GameObject::FindGameObjectsWithTag("Arrow"))
    if (ArrowInfo* a = g->GetComponent<ArrowInfo>()) n += InFlight(*a);
  return n;
}

}  // namespace wb::bench
