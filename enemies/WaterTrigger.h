#pragma once
// WaterTrigger: the surface of a pond. An arrow, an enemy or a head entering it raises one splash
// from the game's splash pool, at the surface's height above where it went in; the object is then
// named "Used" so it never splashes twice.

#include "platform/Physics.h"
#include "platform/Scene.h"

namespace wb {

class WaterTrigger : public Component {
  WB_COMPONENT(WaterTrigger)
 public:
  float YPos = -3.27f;  // world height of the splash
  Vector3 pos;          // the last splash's position
  Ref<Transform> t;     // the last splash effect

  void OnTriggerEnter(Collider& other) override { Splash(other.gameObject()); }
  void Splash(GameObject& other);
};

}  // namespace wb
