#pragma once
// MeshRenderer: draws a mesh with a material at its object's pose. Content builds every model
// from these; disabling one hides that part (a spent arrow's mesh, a gate piece) and takes it
// off the scene's render list.

#include "platform/Math.h"
#include "platform/effects/Material.h"
#include "platform/effects/Mesh.h"
#include "platform/effects/RenderWorld.h"
#include "platform/scene/Component.h"

namespace wb {

class MeshRenderer final : public Component {
  WB_COMPONENT(MeshRenderer)
 public:
  MeshRenderer() = default;
  MeshRenderer(Mesh mesh_, Material material_) : mesh(std::move(mesh_)), material(std::move(material_)) {}
  explicit MeshRenderer(PrimitiveType type, Color color = Color::white()) : mesh(Mesh::Primitive(type)) { material.color = color; }

  Mesh mesh;
  Material material;           // this renderer's own copy
  bool castShadows = true;
  bool receiveShadows = true;

  Bounds localBounds() const { return mesh.localBounds(); }
  Bounds bounds() const;       // world-space box around the transformed mesh box

  void OnEnable() override { RenderWorld::Join(*this); }
  void OnDisable() override { RenderWorld::Leave(*this); }

 private:
  friend class RenderWorld;
  RenderSlot renderSlot_;
};

}  // namespace wb
