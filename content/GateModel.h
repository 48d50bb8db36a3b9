#pragma once
// GateModel: the castle gate, a double door of planks with iron bands under an arch, built so
// it can come apart in three sets of pieces (GateInfo): the outer top corners and the upper
// bands go first, the upper middle planks at half damage, the rest when the gate bursts.

#include "platform/Scene.h"

namespace wb {

class GateInfo;

class GateModel {
 public:
  static constexpr float kWidth = 4;     // metres, the opening in the gatehouse
  static constexpr float kHeight = 2.8f;  // low enough that the archer sees over it to the ground

  // Builds "Gate" under `parent` at the gate's pose; its GateInfo lists the pieces.
  static GateInfo& Build(Transform& parent, Vector3 localPosition, Vector3 localAngles);
};

}  // namespace wb
