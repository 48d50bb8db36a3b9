#pragma once
// EnemyHitFlash: the short bright tint an enemy's body takes when an arrow strikes it, so a hit
// reads at a glance even far off. Added to the enemy's root at its first hit (EnemyDemage); it
// takes the body's renderers then (arrows stuck in it are not its body and never flash), lights
// them with a warm emission and fades back to each renderer's own over kSeconds. Looks only:
// nothing in play reads it.

#include <vector>

#include "platform/Effects.h"
#include "platform/Scene.h"

namespace wb {

class EnemyHitFlash final : public Component {
  WB_COMPONENT(EnemyHitFlash)
 public:
  static constexpr float kSeconds = 0.14f;
  static constexpr Color kTint{1.0f, 0.92f, 0.8f, 1};  // emission at the flash's peak

  static void On(GameObject& enemy);  // flashes it, adding the component on the first hit
  void Flash();
  float level() const { return level_; }  // 1 at the peak, 0 at rest

  void OnDisable() override { Apply(0); }

 private:
  struct Part {
    Ref<MeshRenderer> renderer;
    Color rest;  // the renderer's own emission
  };
  void TakeParts();
  void Apply(float level);
  std::vector<Part> parts_;
  bool taken_ = false;
  float level_ = 0;
};

}  // namespace wb
