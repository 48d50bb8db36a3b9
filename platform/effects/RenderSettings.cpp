/*
 * Finds a scene's fog, light and sky settings and works out how far fog hides a surface at a given
 * distance.
 */
#include "platform/effects/RenderSettings.h"

#include <cmath>

#include "platform/scene/Runtime.h"

namespace wb {

RenderSettings& RenderSettings::Of(Scene& scene) { return scene.System<RenderSettings>(); }
RenderSettings& RenderSettings::Current() { return Of(Runtime::Current().activeScene()); }

float RenderSettings::FogFactor(float d) const {
  if (!fog) return 1;
  d = std::fmax(d, 0.0f);
  float f = 1;
  switch (fogMode) {
    case FogMode::Linear:
      // With start 0 and end 300, 75 m gives 225 / 300 = 0.75. If the end is not beyond the start,
      // fog becomes a hard step at the end distance, which avoids dividing by zero.
      f = fogEndDistance > fogStartDistance ? (fogEndDistance - d) / (fogEndDistance - fogStartDistance) : (d < fogEndDistance ? 1.0f : 0.0f);
      break;
    case FogMode::Exponential: f = std::exp(-fogDensity * d); break;
    case FogMode::ExponentialSquared: f = std::exp(-(fogDensity * d) * (fogDensity * d)); break;
  }
  return Mathf::Clamp01(f);
}

}  // namespace wb
