/*
 * Answers physics queries for the running scenes and keeps the table of which layers touch. A
 * query checks its input, asks the active scene's world and then the persistent scene's, and
 * merges the answers: single-hit casts keep the nearer surface, list queries gather from both. The
 * layer table is shared by all worlds and carries a version number that rises with each accepted
 * edit, so code holding a copied row can tell when to read it again.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Runtime.h"

namespace wb {
namespace {
// Bit b of row a is set while layers a and b may touch. The table is symmetric, so an edit must
// change both rows.
uint32_t g_rows[32] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
                       ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
// Starts at 1, so a remembered version of 0 counts as out of date.
uint64_t g_matrixVersion = 1;

// The worlds queries look at: the active scene's, then the persistent scene's.
int Worlds(BulletWorld* out[2]) {
  // Without a runtime the count is 0 and queries find nothing. Entries of out past the returned
  // count stay unset.
  if (!Runtime::HasCurrent()) return 0;
  Runtime& rt = Runtime::Current();
  int n = 0;
  for (Scene* s : {&rt.activeScene(), &rt.persistentScene()})
    if (PhysicsWorld* w = PhysicsWorld::Of(*s)) out[n++] = &w->backend();
  return n;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }
}  // namespace

// A layer outside 0..31 gets an empty row, which touches nothing.
uint32_t LayerCollisionRow(int layer) { return ValidLayer(layer) ? g_rows[layer] : 0; }
uint64_t LayerMatrixVersion() { return g_matrixVersion; }

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

namespace Physics {

void IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Error("IgnoreLayerCollision: layers must be 0..31, not " + std::to_string(a) + " and " + std::to_string(b));
    return;
  }
  // Ignoring 3 and 5 clears bit 5 of row 3 and bit 3 of row 5. With a equal to b both lines change
  // the same bit.
  if (ignore) {
    g_rows[a] &= ~(1u << b);
    g_rows[b] &= ~(1u << a);
  } else {
    g_rows[a] |= 1u << b;
    g_rows[b] |= 1u << a;
  }
  ++g_matrixVersion;
}

bool GetIgnoreLayerCollision(int a, int b) {
  // An out-of-range layer reports false, and is tested first because shifting by 32 or more is
  // undefined.
  return ValidLayer(a) && ValidLayer(b) && !((g_rows[a] >> b) & 1u);
}

void ResetLayerCollisions() {
  std::fill(std::begin(g_rows), std::end(g_rows), ~0u);
  ++g_matrixVersion;
}

bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  Vector3 dir = direction.normalized();
  // Written as !(maxDistance > 0) so that NaN is refused along with zero and negative values,
  // while infinity passes.
  if (dir == Vector3::zero() || !origin.IsFinite() || !(maxDistance > 0)) return false;
  BulletWorld* worlds[2];
  int n = Worlds(worlds);
  bool found = false;
  for (int i = 0; i < n; ++i) {
    RaycastHit h;
    // Both worlds search the full distance. Hits at 4 m and then 3 m give the second; on a tie the
    // strict comparison keeps the active scene's. After a miss the caller's hit is unchanged.
    if (worlds[i]->Raycast(origin, dir, maxDistance, layerMask, triggers == QueryTriggerInteraction::Collide, &h) &&
        (!found || h.distance < hit.distance)) {
      hit = h;
      found = true;
    }
  }
  return found;
}

std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                   QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  RaycastAllNonAlloc(origin, direction, out, maxDistance, layerMask, triggers);
  return out;
}

int RaycastAllNonAlloc(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& results, float maxDistance,
                       int layerMask, QueryTriggerInteraction triggers) {
  // Cleared before the checks, so refused input leaves an empty list rather than old hits.
  results.clear();
  Vector3 dir = direction.normalized();
  if (dir == Vector3::zero() || !origin.IsFinite() || !(maxDistance > 0)) return 0;
  BulletWorld* worlds[2];
  int n = Worlds(worlds);
  for (int i = 0; i < n; ++i)
    worlds[i]->RaycastAll(origin, dir, maxDistance, layerMask, triggers == QueryTriggerInteraction::Collide, results);
  // Nearest first, equal distances in the order found: an insertion sort, as a ray meets few
  // surfaces and stable_sort would take a buffer each time.
  for (size_t i = 1; i < results.size(); ++i)
    for (size_t k = i; k > 0 && results[k].distance < results[k - 1].distance; --k) std::swap(results[k], results[k - 1]);
  return int(results.size());
}

bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                QueryTriggerInteraction triggers) {
  Vector3 dir = direction.normalized();
  if (dir == Vector3::zero() || !origin.IsFinite() || !(maxDistance > 0) || !(radius >= 0)) return false;
  BulletWorld* worlds[2];
  int n = Worlds(worlds);
  bool found = false;
  for (int i = 0; i < n; ++i) {
    RaycastHit h;
    if (worlds[i]->SphereCast(origin, radius, dir, maxDistance, layerMask, triggers == QueryTriggerInteraction::Collide, &h) &&
        (!found || h.distance < hit.distance)) {
      hit = h;
      found = true;
    }
  }
  return found;
}

std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  OverlapSphereNonAlloc(center, radius, out, layerMask, triggers);
  return out;
}

int OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results, int layerMask,
                          QueryTriggerInteraction triggers) {
  results.clear();
  if (!center.IsFinite() || !(radius >= 0)) return 0;
  thread_local std::vector<std::pair<uint32_t, Collider*>> found;  // the worlds' raw hits, reused
  BulletWorld* worlds[2];
  int n = Worlds(worlds);
  for (int i = 0; i < n; ++i) {
    found.clear();
    worlds[i]->OverlapSphere(center, radius, layerMask, triggers == QueryTriggerInteraction::Collide, found);
    // unique drops only neighbouring duplicates, so the sort must come first: keys 7, 2, 7 become
    // 2, 7, 7 and then 2, 7. This is done per world, so the active scene's colliders stay ahead of
    // the persistent scene's.
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    found.erase(std::unique(found.begin(), found.end(), [](auto& a, auto& b) { return a.first == b.first; }), found.end());
    for (auto& f : found) results.push_back(f.second);
  }
  return int(results.size());
}

void SyncTransforms() {
  BulletWorld* worlds[2];
  int n = Worlds(worlds);
  for (int i = 0; i < n; ++i) worlds[i]->SyncTransforms();
}

}  // namespace Physics
}  // namespace wb
