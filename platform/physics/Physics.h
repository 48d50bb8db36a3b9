#pragma once
// Physics: world-wide settings and queries. Queries look at the active and the persistent scene
// and see bodies where the last step (or a later teleport or controller move) left them.

#include <vector>

#include "platform/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace wb::Physics {

// ---- settings (kept across scene loads) ----
inline Vector3 gravity{0.0f, -9.81f, 0.0f};  // m/s², read at every step
inline constexpr int DefaultRaycastLayers = ~(1 << 2);  // every layer but "Ignore Raycast"
inline constexpr int AllLayers = ~0;
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);  // layers 0..31
bool GetIgnoreLayerCollision(int layerA, int layerB);
void ResetLayerCollisions();  // every layer touches every layer again

// ---- queries; triggers are skipped unless asked for ----
// The first surface along the ray within maxDistance (infinite: 10 km).
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
             int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
             int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
// Every surface along the ray, nearest first.
std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                   int layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
// The same into `results`, cleared first and kept for its storage (a reused list allocates nothing).
int RaycastAllNonAlloc(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& results,
                       float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
// A ball of `radius` swept from origin along direction; the first surface it meets. Surfaces it
// starts inside are not reported.
bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
// Every collider that overlaps the ball, once each, in the order they entered the world.
std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
// The same into `results`, which is cleared first and keeps its storage: a list kept for reuse makes
// the query allocate nothing. Returns the count.
int OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results, int layerMask = AllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

// Moves kinematic bodies and static colliders to their transforms now rather than at the next step.
void SyncTransforms();

}  // namespace wb::Physics
