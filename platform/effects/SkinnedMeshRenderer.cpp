/*
 * Blends a shared base mesh towards its target shapes by weights held per renderer. Setting a mesh
 * resizes and resets the per-shape arrays. A changed weight only marks the result dirty, and
 * vertices() blends on the next read and caches the result.
 */
#include "platform/effects/SkinnedMeshRenderer.h"

#include <cmath>

#include "platform/Log.h"

namespace wb {

int SkinnedMesh::GetBlendShapeIndex(std::string_view n) const {
  for (size_t i = 0; i < blendShapes.size(); ++i)
    if (blendShapes[i].name == n) return int(i);
  return -1;
}

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<const SkinnedMesh> mesh) {
  mesh_ = std::move(mesh);
  weights_.assign(mesh_ ? mesh_->blendShapes.size() : 0, 0.0f);
  usable_.assign(weights_.size(), 1);
  // Without a mesh usable_ is empty, so the loop body does not touch the null pointer.
  for (size_t i = 0; i < usable_.size(); ++i)
    if (mesh_->blendShapes[i].vertices.size() != mesh_->vertices.size()) {
      usable_[i] = 0;
      Log::Warning("mesh '" + mesh_->name + "': blend shape '" + mesh_->blendShapes[i].name +
                   "' has another vertex count than the base; it has no effect");
    }
  morphed_.assign(mesh_ ? mesh_->vertices.size() : 0, Vector3::zero());
  dirty_ = true;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= blendShapeCount()) {
    std::string mesh = mesh_ ? mesh_->name : std::string("(no mesh)");
    Log::WarningOnce("blend shape\n" + mesh + "\n" + std::to_string(index),
             "mesh '" + mesh + "' on '" + gameObject().name + "': no blend shape " + std::to_string(index) + "; weight ignored");
    return;
  }
  if (std::isnan(weight)) return;
  float w = Mathf::Clamp(weight, 0.0f, 100.0f);
  // Compared after clamping, so 150 on a weight already at 100 keeps the cached shape.
  if (weights_[size_t(index)] == w) return;
  weights_[size_t(index)] = w;
  dirty_ = true;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  return index >= 0 && index < blendShapeCount() ? weights_[size_t(index)] : 0.0f;
}

const std::vector<Vector3>& SkinnedMeshRenderer::vertices() const {
  if (!dirty_ || !mesh_) return morphed_;
  morphed_ = mesh_->vertices;  // same size: no allocation
  for (size_t s = 0; s < weights_.size(); ++s) {
    if (weights_[s] <= 0 || !usable_[s]) continue;
    const float k = weights_[s] / 100.0f;
    const std::vector<Vector3>& target = mesh_->blendShapes[s].vertices;
    // Offsets are taken from the base, not from the running result, so several shapes add up. Base
    // 2, target 6 and weight 25 give 2 + 4 * 0.25 = 3.
    for (size_t v = 0; v < morphed_.size(); ++v) morphed_[v] += (target[v] - mesh_->vertices[v]) * k;
  }
  dirty_ = false;
  return morphed_;
}

}  // namespace wb
