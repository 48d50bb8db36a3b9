#pragma once
// TextAnchor: where a text sits in its rectangle, and where a layout group packs its children.

#include "platform/Math.h"

namespace wb {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// x: 0 left, 0.5 centre, 1 right; y: 0 top, 0.5 middle, 1 bottom (measured downwards from the top).
inline Vector2 AnchorFraction(TextAnchor a) {
  const int i = static_cast<int>(a);
  return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};
}

}  // namespace wb
