#pragma once
// LaunchArrow: the bow's launcher. For now only what the end-of-level screens touch: the aim
// impact marker and the path line, both hidden when a level ends. Touch handling, the path
// preview and the volley arrive with the launcher itself.

#include "platform/Effects.h"
#include "platform/Scene.h"

namespace wb {

class LaunchArrow : public Component {
  WB_COMPONENT(LaunchArrow)
 public:
  Ref<GameObject> ImpactPoint;  // the impact marker
  Ref<LineRenderer> LR;         // the path preview; null until found

  void OnOffImpactPoint(bool value) {
    if (ImpactPoint) ImpactPoint->SetActive(value);
  }
};

}  // namespace wb
