#include "enemies/WaterTrigger.h"

#include "core/GameManager.h"
#include "platform/Effects.h"
#include "platform/Physics.h"

namespace wb {

void WaterTrigger::Splash(GameObject& other) {
  if (!(other.CompareTag("Arrow") || other.CompareTag("Enemy") || other.CompareTag("Head"))) return;
  if (other.name == "Used") return;
  // Up from where it went in to the water's surface, which is a trigger too.
  RaycastHit hit;
  if (!Physics::Raycast(other.transform().position(), transform().up(), hit, Mathf::Infinity,
                        Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide))
    return;
  pos = {hit.point.x, YPos, hit.point.z};
  ParticleSystem* splash = GameManager::instance ? GameManager::instance->GetWaterSplashParticle() : nullptr;
  if (splash) {
    t = &splash->transform();
    splash->transform().SetPosition(pos);
    splash->gameObject().name = "WaterUsed";
  }
  other.name = "Used";
}

}  // namespace wb
