/*
 * Finds the meshes a camera can see and draws them in few calls. CollectWorlds comes first, then
 * CollectMeshes fills the opaque and transparent lists, BuildGroups turns a list into runs of
 * equal mesh and winding, UploadInstances sends the instance data and DrawGroups draws each run. A
 * group's first index refers to the last uploaded array, so each list must be uploaded before its
 * groups are drawn. DrawSkinned stands apart and draws deforming meshes one by one.
 */
#include "platform/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/Animation.h"
#include "platform/Effects.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "platform/gl/SceneRendererParts.h"
#include "platform/gl/SceneShaders.h"

namespace wb {

using namespace scene_renderer;

// ---- meshes ----

GpuMesh* SceneRenderer::MeshFor(const Mesh& m, int lod) {
  // Primitives are built on first use, one per detail level and kind, and then kept. lod must be a
  // valid index into both primitives_ and kRoundSegments.
  if (m.type != PrimitiveType::Custom) {
    const int kind = int(m.type);
    if (kind < 0 || kind >= kPrimitiveKinds) return nullptr;
    // Flat kinds have one shape whatever the detail.
    if (m.type == PrimitiveType::Box || m.type == PrimitiveType::Plane || m.type == PrimitiveType::Quad) lod = 0;
    auto& slot = primitives_[lod][kind];
    if (!slot) {
      MeshData data = MeshData::Primitive(m.type, kRoundSegments[lod]);
      slot = std::make_unique<GpuMesh>();
      slot->Upload(data.vertices, data.colors, data.triangles, false);
    }
    return slot.get();
  }
  const std::shared_ptr<const MeshData>& custom = m.data;
  if (!custom) return nullptr;
  auto it = custom_.find(custom.get());
  // The key is an address, which a new mesh can reuse once the old one is freed. The expired test
  // keeps the old geometry from being returned for it. An empty cached mesh means its data was
  // refused, so the error is not logged again at each draw.
  if (it != custom_.end() && !it->second.data.expired()) return it->second.mesh.empty() ? nullptr : &it->second.mesh;
  CustomMesh& entry = custom_[custom.get()];
  entry.data = custom;
  if (custom->IsValid()) entry.mesh.Upload(custom->vertices, custom->colors, custom->triangles, false);
  else Log::Error("renderer: a custom mesh has inconsistent sizes or indices; it is not drawn");
  return entry.mesh.empty() ? nullptr : &entry.mesh;
}

// Erasing an entry deletes its GL buffers. Items and groups hold plain pointers to these meshes,
// so this must not run between collecting and drawing.
void SceneRenderer::DropUnusedMeshes() {
  for (auto it = custom_.begin(); it != custom_.end();) {
    if (it->second.data.expired()) it = custom_.erase(it);
    else ++it;
  }
}

void SceneRenderer::CollectWorlds(Runtime& runtime) {
  worlds_.clear();
  // Both scenes may lead to the same world, and listing it twice would draw everything in it
  // twice.
  for (Scene* scene : {&runtime.activeScene(), &runtime.persistentScene()})
    if (RenderWorld* w = RenderWorld::Of(*scene))
      if (std::find(worlds_.begin(), worlds_.end(), w) == worlds_.end()) worlds_.push_back(w);
}

void SceneRenderer::CollectMeshes(const Camera& camera, const float planes[6][4], bool idColours) {
  opaqueItems_.clear();
  transparentItems_.clear();
  const Vector3 eye = camera.transform().position(), forward = camera.transform().forward();
  // Radius over distance below which a round shape is small on screen.
  const float smallRatio = lodPixels * 2.0f * std::tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f) / float(std::max(1, camera.pixelHeight()));
  for (RenderWorld* world : worlds_)
    for (MeshRenderer* renderer : world->meshRenderers()) {
      const GameObject& go = renderer->gameObject();
      if (!InLayerMask(camera.cullingMask, go.layer)) continue;
      const Bounds b = renderer->bounds();
      if (!Visible(planes, b)) continue;
      const float distance = (b.center - eye).magnitude();
      // Compares the bounding radius with lodPixels on screen. If lodPixels were 10, with a 60
      // degree view 1000 pixels high, smallRatio is 10 * 2 * 0.577 / 1000 = 0.0115, so at distance
      // 100 a radius up to about 1.15 takes the coarser shape. The id pass always uses full
      // detail.
      const int lod = idColours || b.extents.magnitude() > distance * smallRatio ? 0 : 1;
      GpuMesh* gpu = MeshFor(renderer->mesh, lod);
      if (!gpu) continue;
      const Matrix4x4& model = renderer->transform().localToWorldMatrix();
      // In the id pass everything counts as opaque, so see-through objects get their number drawn
      // as well.
      const bool transparent = renderer->material.transparent() && !idColours;
      Item item{gpu, Mirrored(model), distance, Vector3::Dot(b.center - eye, forward), {}};
      const bool large = std::max(b.extents.x, b.extents.z) > kLargeSurface;
      FillInstance(item.instance, model, renderer->material, renderer->receiveShadows, large);
      if (idColours) {
        // Pushed before the size is read, so the first object gets number 1 and 0 stays free for
        // the background. DrawSkinned continues the same list.
        idObjects_.push_back(go.id());
        IdColour(item.instance, uint32_t(idObjects_.size()));
      }
      (transparent ? transparentItems_ : opaqueItems_).push_back(item);
    }
}

// Items A, A, mirrored A, B give groups starting at 0, 2 and 3 with counts 2, 1 and 1. Items and
// out share one order, so first indexes both; the sorts below rely on that.
void SceneRenderer::BuildGroups(std::vector<Item>& items, std::vector<Group>& groups, std::vector<MeshInstance>& out,
                                bool sortBackToFront) {
  groups.clear();
  out.clear();
  // Mesh and winding come before depth because equal ones must be adjacent to share a group. The
  // same two keys decide below where a new group starts.
  std::sort(items.begin(), items.end(), [sortBackToFront](const Item& a, const Item& b) {
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
    return sortBackToFront ? a.depth > b.depth : a.depth < b.depth;
  });
  for (const Item& item : items) {
    if (groups.empty() || groups.back().mesh != item.mesh || groups.back().mirrored != item.mirrored)
      groups.push_back({item.mesh, item.mirrored, uint32_t(out.size()), 0});
    groups.back().count++;
    out.push_back(item.instance);
  }
  if (!sortBackToFront) {
    // Near groups first (the archer's arms and bow cover much of the screen) and the ground
    // last, so the depth test throws away what they hide before it is shaded.
    GpuMesh* plane = primitives_[0][int(PrimitiveType::Plane)].get();
    std::stable_sort(groups.begin(), groups.end(), [&](const Group& a, const Group& b) {
      const bool ag = a.mesh == plane, bg = b.mesh == plane;
      // When just one of the two is the plane, a goes first exactly when b is the plane.
      if (ag != bg) return bg;
      return items[a.first].depth < items[b.first].depth;
    });
  } else {
    // Whole groups far to near (each group's first instance is its farthest).
    std::stable_sort(groups.begin(), groups.end(), [&](const Group& a, const Group& b) {
      return items[a.first].depth > items[b.first].depth;
    });
  }
}

void SceneRenderer::UploadInstances(const std::vector<MeshInstance>& instances) {
  gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A fresh store each time, so the driver need not wait for draws still reading the old one.
  gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(MeshInstance)), instances.data(), GL_STREAM_DRAW);
}

void SceneRenderer::DrawGroups(const std::vector<Group>& groups) {
  for (const Group& g : groups) {
    // A group with first = 3 starts at byte 3 * 96 = 288.
    g.mesh->PointInstancesAt(instanceBuffer_, size_t(g.first) * sizeof(MeshInstance));
    // Mirroring reverses the triangles' winding, so the front side has to be swapped or culling
    // would remove the visible faces.
    gl::FrontFace(g.mirrored ? GL_CCW : GL_CW);
    g.mesh->DrawInstanced(int(g.count));
  }
  gl::FrontFace(GL_CW);
  gl::BindVertexArray(0);
}

// Only the layer mask filters these renderers; there is no test against the view planes. Each
// object has its own GPU mesh, filled in full when its source or vertex count changes and
// otherwise given new positions only.
void SceneRenderer::DrawSkinned(const Camera& camera, bool idColours) {
  for (RenderWorld* world : worlds_)
    for (SkinnedMeshRenderer* renderer : world->skinnedMeshRenderers()) {
      const GameObject& go = renderer->gameObject();
      const SkinnedMesh* source = renderer->sharedMesh();
      if (!source || source->triangles.empty() || !InLayerMask(camera.cullingMask, go.layer)) continue;
      const std::vector<Vector3>& vertices = renderer->vertices();
      MorphedMesh& entry = morphed_[Key(go.id())];
      entry.seen = true;
      if (entry.source != source || entry.mesh.vertexCount() != int(vertices.size())) {
        bool whole = std::all_of(source->triangles.begin(), source->triangles.end(), [&](uint32_t i) { return i < vertices.size(); });
        // Indices outside the vertices would make GL read past the buffer. source is not recorded
        // for a refused mesh, so it is checked again next time.
        if (!whole || source->triangles.size() % 3 != 0) continue;
        entry.mesh.Upload(vertices, {}, source->triangles, true);
        entry.source = source;
      } else {
        entry.mesh.UpdatePositions(vertices);
      }
      const Matrix4x4& model = renderer->transform().localToWorldMatrix();
      MeshInstance inst;
      FillInstance(inst, model, renderer->material, true);
      if (idColours) {
        idObjects_.push_back(go.id());
        IdColour(inst, uint32_t(idObjects_.size()));
      }
      entry.mesh.Bind();
      // These meshes never get instance arrays, so the shader reads constant attribute values
      // instead. Those belong to the context, not the vertex array, and must be set before each
      // draw.
      for (int c = 0; c < 4; ++c) gl::VertexAttrib4fv(GLuint(shaders::kModel + c), &inst.model[c * 4]);
      gl::VertexAttrib4fv(shaders::kInstanceColor, inst.color);
      gl::VertexAttrib4fv(shaders::kInstanceExtra, inst.extra);
      gl::FrontFace(Mirrored(model) ? GL_CCW : GL_CW);
      gl::Disable(GL_CULL_FACE);  // a bow is thin and seen from both sides
      entry.mesh.DrawOnce();
      gl::Enable(GL_CULL_FACE);
      stats_.meshInstances++;
    }
  gl::FrontFace(GL_CW);
  gl::BindVertexArray(0);
}

}  // namespace wb
