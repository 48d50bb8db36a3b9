#pragma once
// Light: a scene light. The game uses one directional light per level, turned by the level; it
// shines along its object's forward axis.

#include "platform/Math.h"
#include "platform/effects/RenderWorld.h"
#include "platform/scene/Component.h"

namespace wb {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light final : public Component {
  WB_COMPONENT(Light)
 public:
  LightType type = LightType::Directional;
  Color color{1.0f, 0.957f, 0.839f, 1};  // warm daylight
  float intensity = 1.0f;                // multiplier, >= 0
  LightShadows shadows = LightShadows::Soft;
  float shadowStrength = 1.0f;           // 0 no darkening – 1 full
  float range = 10.0f;                   // metres, point and spot lights
  float spotAngle = 30.0f;               // degrees, full cone of a spot light

  Vector3 direction() const;             // unit vector the light travels along (world)

  void OnEnable() override { RenderWorld::Join(*this); }
  void OnDisable() override { RenderWorld::Leave(*this); }

 private:
  friend class RenderWorld;
  RenderSlot renderSlot_;
};

}  // namespace wb
