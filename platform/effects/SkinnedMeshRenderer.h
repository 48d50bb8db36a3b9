#pragma once
// SkinnedMeshRenderer: a mesh whose shape is morphed by named blend-shape weights (0–100 each,
// 100 = the full target shape), e.g. a bow bending as its first shape is weighted. Game code sets
// the weights; the renderer draws vertices(), recomputed on demand after a weight changed.
// The mesh record is minimal on purpose: the renderer adds what it needs to draw. Like a
// MeshRenderer it joins its scene's render list while it is live.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/effects/Material.h"
#include "platform/effects/RenderWorld.h"

namespace wb {

struct BlendShape {
  std::string name;
  std::vector<Vector3> vertices;  // the target position of every base vertex, same count and order
};

struct SkinnedMesh {
  std::string name;
  std::vector<Vector3> vertices;     // base shape, local metres
  std::vector<uint32_t> triangles;   // three vertex indices per triangle
  std::vector<BlendShape> blendShapes;

  int GetBlendShapeIndex(std::string_view name) const;  // -1 when unknown
};

class SkinnedMeshRenderer final : public Component {
  WB_COMPONENT(SkinnedMeshRenderer)
 public:
  SkinnedMeshRenderer() = default;
  explicit SkinnedMeshRenderer(std::shared_ptr<const SkinnedMesh> mesh) { SetSharedMesh(std::move(mesh)); }

  // ---- the mesh (shared by every copy; a shape whose vertex count differs is skipped, logged) ----
  void SetSharedMesh(std::shared_ptr<const SkinnedMesh> mesh);  // every weight back to 0
  const SkinnedMesh* sharedMesh() const { return mesh_.get(); }
  int blendShapeCount() const { return int(weights_.size()); }

  // ---- weights ----
  void SetBlendShapeWeight(int index, float weight);  // clamped to 0..100; NaN or an unknown index is ignored
  float GetBlendShapeWeight(int index) const;         // 0 for an unknown index

  Material material;  // this renderer's own copy

  // ---- for the renderer ----
  const std::vector<Vector3>& vertices() const;  // the base morphed by the weights; empty without a mesh

  void OnEnable() override { RenderWorld::Join(*this); }
  void OnDisable() override { RenderWorld::Leave(*this); }

 private:
  friend class RenderWorld;
  RenderSlot renderSlot_;
  std::shared_ptr<const SkinnedMesh> mesh_;
  std::vector<float> weights_;
  std::vector<uint8_t> usable_;  // per shape: vertex count matches the base
  mutable std::vector<Vector3> morphed_;
  mutable bool dirty_ = true;
};

}  // namespace wb
