#pragma once
// BlendShapeController: bends a bow mesh by its first blend shape. BlendFactor (0 relaxed, 100
// fully drawn) is written into the mesh every frame; the shot cycle tweens it: the release
// relaxes the bow in 0.1 s, the return to idle draws it again in 0.3 s. The player's bow starts
// drawn; an enemy archer's bow (AI) is bent by its owner.

#include "platform/Scene.h"

namespace wb {

class SkinnedMeshRenderer;

class BlendShapeController : public Component {
  WB_COMPONENT(BlendShapeController)
 public:
  static constexpr int kBendTweenId = 14;  // every bend tween carries it, so a new one pauses the old

  Ref<SkinnedMeshRenderer> skinnedMeshRenderer;  // found on this object when it is created
  float BlendFactor = 0;                         // 0..100
  bool AI = false;                               // an enemy's bow

  void Awake() override;
  void Update() override;

  void BendBowAnimation();  // 0 → 100 in 0.3 s
  void StopBowAnimation();  // current → 0 in 0.1 s, whatever the current bend
};

}  // namespace wb
