/*
 * Tweens change BlendFactor and Update copies it into the mesh, so the two animation methods never
 * touch the renderer. AI has to be set before Awake to keep the first draw from starting.
 */
#include "player/BlendShapeController.h"

#include "platform/Animation.h"
#include "platform/Tween.h"

namespace wb {

void BlendShapeController::Awake() {
  skinnedMeshRenderer = GetComponent<SkinnedMeshRenderer>();
  if (!AI) BendBowAnimation();
}

void BlendShapeController::Update() {
  if (skinnedMeshRenderer) skinnedMeshRenderer->SetBlendShapeWeight(0, BlendFactor);
}

void BlendShapeController::BendBowAnimation() {
  Tweens::Pause(kBendTweenId);
  Tweens::Value(0, 100, 0.3f, [this](float v) { BlendFactor = v; })
      .SetEase(Ease::Linear)
      .SetId(kBendTweenId)
      .SetTarget(this);
}

void BlendShapeController::StopBowAnimation() {
  Tweens::Pause(kBendTweenId);
  // Starts at the present bend, so a release at 60 relaxes from 60 without a jump.
  Tweens::Value(BlendFactor, 0, 0.1f, [this](float v) { BlendFactor = v; })
      .SetEase(Ease::Linear)
      .SetId(kBendTweenId)
      .SetTarget(this);
}

}  // namespace wb
