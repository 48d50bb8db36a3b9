#pragma once
// GenericTriggerEnter: a relay placed in a level. When something carrying the tag TagtoDetect
// enters its trigger volume, it runs the actions bound to it.

#include <functional>
#include <string>
#include <vector>

#include "platform/Scene.h"

namespace wb {

class Collider;

class GenericTriggerEnter : public Component {
  WB_COMPONENT(GenericTriggerEnter)
 public:
  std::vector<std::function<void()>> Action;
  std::string TagtoDetect = "Arrow";

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace wb
