#pragma once
// AudioListener: the ears, usually on the gameplay camera. Positioned sounds fade and pan
// relative to the first live listener; with none, the main camera stands in.

#include "platform/scene/Component.h"

namespace wb {

class AudioListener final : public Component {
  WB_COMPONENT(AudioListener)
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace wb
