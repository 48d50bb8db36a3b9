#pragma once
// Frame time, as the current Runtime keeps it. Seconds throughout.

#include <cstdint>

namespace wb {

struct Time {
  static float deltaTime();           // scaled; the fixed step inside FixedUpdate
  static float unscaledDeltaTime();
  static float time();                // scaled seconds since start
  static float unscaledTime();
  static float fixedDeltaTime();      // 0.02 by default
  static float fixedTime();
  static float timeScale();           // 1 normal, 0 frozen
  static void SetTimeScale(float scale);  // clamped to [0, 100]
  static int frameCount();
  static float realtimeSinceStartup();
};

}  // namespace wb
