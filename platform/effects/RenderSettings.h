#pragma once
// RenderSettings: the scene-wide look: fog, ambient light and sky. One per scene (a per-scene
// system), so every load starts from these defaults and the level sets its own fog.

#include "platform/Math.h"
#include "platform/scene/FrameHook.h"

namespace wb {

class Scene;

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings final : public FrameHook {
 public:
  explicit RenderSettings(Scene&) {}

  static RenderSettings& Current();     // the active scene's
  static RenderSettings& Of(Scene& scene);

  // ---- fog ----
  bool fog = false;
  Color fogColor = Color::gray();
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;             // per metre, exponential modes
  float fogStartDistance = 0;           // metres, linear mode
  float fogEndDistance = 300;           // metres, linear mode
  // How much of a surface at this distance from the camera shows through: 1 clear, 0 all fog.
  float FogFactor(float distanceMetres) const;

  // ---- light and sky ----
  Color ambientLight{0.212f, 0.227f, 0.259f, 1};
  Color skyColor{0.45f, 0.65f, 0.92f, 1};      // top of the sky gradient
  Color horizonColor{0.80f, 0.86f, 0.92f, 1};  // where the sky meets the ground

  void OnPhase(FramePhase, float) override {}
};

}  // namespace wb
